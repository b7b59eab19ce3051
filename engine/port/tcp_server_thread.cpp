#include "engine/port/tcp_server_thread.h"

#include <fcntl.h>

#include <fmt/printf.h>

#include "engine/port/port_threads.h"
#include "engine/port/tcp_transport.h"

namespace kestrune {
namespace {

void AcceptedConnectionThread(PortThreadParam& port, int connNo, TcpSocket socket, const Endpoint& peer) {
    const Reporter log(port.Notify, port.Port, connNo);
    log.Message(MessageId::Accepted, fmt::sprintf("IP:%s Port:%d", peer.Address.Text(), peer.Port));
    log.State(PortState::OneMoreAccepted);
    {
        TcpTransport transport(std::move(socket));
        ServeConnection(port, ConnectionKind::Accepted, connNo, peer, transport);
    }
    log.Message(MessageId::AcceptedEnded);
    log.State(PortState::OneLessAccepted);
}

class Server {
public:
    Server(PortThreadParam& port, const Reporter& log) : port_(port), log_(log) {}

    ThreadEnd Run() {
        if (!Listen()) {
            return ThreadEnd::Ended;
        }
        log_.State(PortState::Listening);
        while (true) {
            const EventWait::Result woken = wait_.Wait(listener_.Number(), {.Readable = true});
            if (woken.Outcome != EventWait::Outcome::Socket) {
                return ReportWaitEnd(log_, woken);
            }
            if (!AcceptOne()) {
                return ThreadEnd::Ended;
            }
        }
    }

private:
    static Descriptor SpareDescriptor() { return Descriptor(open("/", O_PATH | O_CLOEXEC)); }

    bool Listen() {
        const PortSettings& settings = port_.Settings;
        return log_.Check(listener_.Open(true), MessageId::SocketCreateFailed) &&
               ApplySocketOptions(listener_, settings.SocketOptions, log_) &&
               log_.Check(listener_.Bind({kAnyAddress, settings.ServerPort}), MessageId::BindFailed) &&
               log_.Check(wait_.CreationError(), MessageId::EventCreateFailed) &&
               log_.Check(listener_.Listen(settings.AcceptQueueSize), MessageId::ListenFailed);
    }

    /// False when the listener itself has failed.
    bool AcceptOne() {
        TcpSocket::Accepted accepted = listener_.Accept();
        if (accepted.Error == kWouldBlock) {
            return true;
        }
        if (accepted.Error == kTooManySockets || accepted.Error == kNoBufferSpace) {
            log_.Message(MessageId::AcceptFailed, accepted.Error);
            TurnAwayOne();
            return true;
        }
        if (!log_.Check(accepted.Error, MessageId::AcceptFailed)) {
            return false;
        }
        auto serve = [&port = port_, connNo = ++connections_, accepted = std::move(accepted)]() mutable {
            AcceptedConnectionThread(port, connNo, std::move(accepted.Socket), accepted.Peer);
        };
        if (!port_.StartThread(std::move(serve))) {
            log_.Message(MessageId::AcceptFailed, kNoBufferSpace);
        }
        return true;
    }

    /// A caller who can be neither accepted nor refused would keep the listener ready, and this thread spinning.
    void TurnAwayOne() {
        spare_.Close();
        const bool turnedAway = listener_.Accept().Error == 0;
        spare_ = SpareDescriptor();
        if (!turnedAway) {
            wait_.Wait(std::chrono::milliseconds(100));
        }
    }

    PortThreadParam& port_;
    const Reporter& log_;
    EventWait wait_{{&port_.Stop, EventWait::kSocket}};
    Descriptor spare_ = SpareDescriptor();
    TcpSocket listener_;
    int connections_ = 0;
};

}  // namespace

void TcpServerThread(PortThreadParam& port) {
    const Reporter log(port.Notify, port.Port, 0);
    log.Message(MessageId::SocketStarted);
    log.State(PortState::Waiting);
    const ThreadEnd end = Server(port, log).Run();
    ReportEnd(log, end);
}

}  // namespace kestrune
