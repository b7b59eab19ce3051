#include "engine/port/tcp_client_thread.h"

#include "engine/port/port_threads.h"
#include "engine/port/tcp_transport.h"

namespace kestrune {
namespace {

bool SetUp(TcpSocket& socket, const PortSettings& settings, const Reporter& log) {
    const bool binds = settings.ClientLocalPort != 0;
    return log.Check(socket.Open(binds), MessageId::SocketCreateFailed) &&
           ApplySocketOptions(socket, settings.SocketOptions, log) &&
           (!binds || log.Check(socket.Bind({kAnyAddress, settings.ClientLocalPort}), MessageId::BindFailed));
}

/// Nothing when the socket is connected.
std::optional<ThreadEnd> Connect(TcpSocket& socket, PortThreadParam& port, const Reporter& log) {
    const PortSettings& settings = port.Settings;
    EventWait wait({&port.Stop, EventWait::kSocket});
    if (!log.Check(wait.CreationError(), MessageId::EventCreateFailed) ||
        !log.Check(socket.StartConnect({settings.RemoteAddress, settings.RemotePort}), MessageId::ConnectFailed)) {
        return ThreadEnd::Ended;
    }
    const auto timeout = settings.ConnectTimeoutOn ? Milliseconds(settings.ConnectTimeoutMs) : EventWait::Timeout();
    const EventWait::Result woken = wait.Wait(socket.Number(), {.Writable = true}, timeout);
    if (woken.Outcome != EventWait::Outcome::Socket) {
        return ReportWaitEnd(log, woken);
    }
    return log.Check(socket.FinishConnect(), MessageId::ConnectFailed) ? std::nullopt : std::optional(ThreadEnd::Ended);
}

ThreadEnd Run(PortThreadParam& port, const Reporter& log, bool restart) {
    log.State(PortState::Waiting);
    if (const auto end = restart ? WaitBeforeRestart(port, log, port.Settings.ReconnectIntervalMs) : std::nullopt) {
        return *end;
    }
    log.Message(MessageId::SocketStarted);
    TcpSocket socket;
    if (!SetUp(socket, port.Settings, log)) {
        return ThreadEnd::Ended;
    }
    log.State(PortState::Connecting);
    if (const std::optional<ThreadEnd> end = Connect(socket, port, log)) {
        return *end;
    }
    log.Message(MessageId::Connected);
    log.State(PortState::Connected);

    const Endpoint local = socket.LocalEndpoint();
    TcpTransport transport(std::move(socket));
    return ServeConnection(port, ConnectionKind::TcpClient, 0, local, transport);
}

}  // namespace

void TcpClientThread(PortThreadParam& port, bool restart) {
    const Reporter log(port.Notify, port.Port, 0);
    ReportEnd(log, Run(port, log, restart));
}

}  // namespace kestrune
