#include "engine/port/udp_port_thread.h"

#include "engine/port/port_threads.h"
#include "engine/port/udp_transport.h"

namespace kestrune {
namespace {

bool BindAndJoin(UdpSocket& socket, const PortSettings& settings, const Reporter& log) {
    const Endpoint local{settings.UdpBindMode == UdpBindMode::GivenAddress ? settings.UdpBindAddress : kAnyAddress,
                         settings.UdpBindPort};
    return log.Check(socket.Bind(local), MessageId::BindFailed) &&
           (settings.UdpSendMode != UdpSendMode::Multicast ||
            log.Check(socket.JoinGroup(settings.UdpRemoteAddress, local.Address), MessageId::MulticastJoinFailed));
}

bool SetUp(UdpSocket& socket, const PortSettings& settings, const Reporter& log) {
    if (!log.Check(socket.Open(), MessageId::SocketCreateFailed) ||
        !ApplySocketOptions(socket, settings.SocketOptions, log)) {
        return false;
    }
    if (settings.UdpBindMode == UdpBindMode::Unbound) {
        return true;
    }
    return BindAndJoin(socket, settings, log) &&
           (settings.UdpRecvBufferSize <= 0 ||
            log.Check(socket.SetOption(SOL_SOCKET, SO_RCVBUF, settings.UdpRecvBufferSize),
                      MessageId::ReceiveBufferSizeFailed));
}

ThreadEnd Run(PortThreadParam& port, const Reporter& log, bool restart) {
    log.State(PortState::Waiting);
    if (const auto end = restart ? WaitBeforeRestart(port, log, port.Settings.UdpRetryIntervalMs) : std::nullopt) {
        return *end;
    }
    log.Message(MessageId::SocketStarted);
    log.State(PortState::Connected);
    UdpSocket socket;
    if (!SetUp(socket, port.Settings, log)) {
        return ThreadEnd::Ended;
    }
    UdpTransport transport(std::move(socket), port.Settings);
    return ServeConnection(port, ConnectionKind::Udp, 0, transport.Destination(), transport);
}

}  // namespace

void UdpPortThread(PortThreadParam& port, bool restart) {
    const Reporter log(port.Notify, port.Port, 0);
    ReportEnd(log, Run(port, log, restart));
}

}  // namespace kestrune
