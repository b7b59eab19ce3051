#include "engine/port/port_dispatcher.h"

#include <poll.h>

#include <algorithm>

#include "engine/port/reporter.h"
#include "engine/port/tcp_client_thread.h"
#include "engine/port/tcp_server_thread.h"
#include "engine/port/udp_port_thread.h"

namespace kestrune {
namespace {

constexpr PortFlags kRunning{.PortRunning = true};
constexpr PortFlags kEnded{.StartEnabled = true};

bool RestartsByItself(const PortSettings& settings) {
    return (settings.CommType == CommType::TcpClient && settings.ReconnectOn) ||
           (settings.CommType == CommType::Udp && settings.UdpRetryOn);
}

std::optional<Bytes> ReplyTo(const Bytes& received, PortThreadParam& port) {
    const PortSettings& settings = port.Settings;
    if (!settings.ReplyOn || settings.DllMode || settings.ScriptControl) {
        return std::nullopt;
    }
    switch (settings.ReplyMode) {
        case ReplyMode::EditorData:
            return port.RandomizedSendData();
        case ReplyMode::FillByte:
            return Bytes(received.size(), settings.ReplyFillByte);
        default:
            return received;
    }
}

}  // namespace

PortDispatcher::PortDispatcher(const CCommSet& settings, const BehaviourChoice& behaviours, std::uint32_t instanceId,
                               PortHost& host)
    : host_(host),
      handOver_([this](Notice& notice) { std::visit([this](auto& content) { OnPortNotify(content); }, notice); },
                [this] { host_.OnWorkerReleased(); }),
      ports_{MakePort(0, settings, behaviours, instanceId), MakePort(1, settings, behaviours, instanceId)} {}

PortDispatcher::~PortDispatcher() {
    while (HasThreads() && !Shutdown(std::chrono::seconds(1))) {
    }
}

PortDispatcher::Port PortDispatcher::MakePort(int index, const CCommSet& settings, const BehaviourChoice& behaviours,
                                              std::uint32_t instanceId) {
    return {{index, settings.Ports[index], {instanceId, index}, host_, handOver_, timers_, threads_, behaviours}};
}

void PortDispatcher::StartPort(int port) {
    ports_[port].Param.Stop.Set();
    ports_[port].StartPending = true;
    SetFlags(ports_[port], kRunning);
    StartIfPending(ports_[port]);
}

void PortDispatcher::StartIfPending(Port& port) {
    PortThreadParam& param = port.Param;
    if (!port.StartPending || param.LiveThreads > 0) {
        return;
    }
    port.StartPending = false;
    port.ConnCount = 0;
    param.Stop.Reset();
    param.RandomGen.SetRegions(param.Settings.RandomRegions,
                               param.Settings.RandomEverySend ? 0 : param.Settings.RandomRefreshSec);
    StartPortThread(port, false);
}

void PortDispatcher::StartPortThread(Port& port, bool restart) {
    PortThreadParam& param = port.Param;
    switch (param.Settings.CommType) {
        case CommType::TcpClient:
            port.HasPortThread = param.StartThread([&param, restart] { TcpClientThread(param, restart); });
            break;
        case CommType::TcpServer:
            port.HasPortThread = param.StartThread([&param] { TcpServerThread(param); });
            break;
        case CommType::Udp:
            port.HasPortThread = param.StartThread([&param, restart] { UdpPortThread(param, restart); });
            break;
        default:
            return;  // No thread serves any other type. The port shows as running until it is stopped.
    }
    if (!port.HasPortThread) {
        host_.AddLog(Reporter(handOver_, param.Port, 0).MessageEntry(MessageId::SocketCreateFailed, kNoBufferSpace));
        SetFlags(port, kEnded);
    }
}

void PortDispatcher::SendPortData(int port) {
    PortThreadParam& param = ports_[port].Param;
    if (param.Settings.DllMode) {
        QueueForPort(port, host_.GetSendEditorData(), QueueItemKind::SendCommand);
    } else if (param.Settings.ScriptControl) {
        NamedEvent(param.Names.MakeScriptSendEventName(), ResetMode::Auto).Set();
    } else {
        QueueForPort(port, param.RandomizedSendData(), QueueItemKind::SendCommand);
    }
}

void PortDispatcher::StopPort(int port) {
    Port& stopped = ports_[port];
    stopped.Param.Stop.Set();
    stopped.StartPending = false;
    if (stopped.Flags.PortRunning) {
        SetFlags(stopped, stopped.HasPortThread ? PortFlags{} : kEnded);
    }
}

void PortDispatcher::ResetFlags() {
    if (!AnyPortRunning()) {
        for (Port& port : ports_) {
            SetFlags(port, {.StartEnabled = port.Param.Settings.UsePort});
        }
    }
}

bool PortDispatcher::AnyPortRunning() const {
    return std::ranges::any_of(ports_, [](const Port& port) { return port.Flags.PortRunning; });
}

bool PortDispatcher::HasThreads() const {
    return std::ranges::any_of(ports_, [](const Port& port) { return port.Param.LiveThreads > 0; });
}

std::vector<ConnectionInfo> PortDispatcher::Connections() const {
    std::vector<ConnectionInfo> infos(connections_.size());
    std::ranges::transform(connections_, infos.begin(), &CConnection::Info);
    return infos;
}

void PortDispatcher::ServeNotices() {
    handOver_.Serve(std::chrono::milliseconds(3));
}

bool PortDispatcher::Shutdown(std::chrono::milliseconds patience) {
    for (int port = 0; port < kPortCount; ++port) {
        StopPort(port);
    }
    constexpr int kLookAtClockMs = 10;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (HasThreads() && std::chrono::steady_clock::now() < deadline) {
        pollfd notices{NoticeDescriptor(), POLLIN, 0};
        poll(&notices, 1, kLookAtClockMs);
        ServeNotices();
    }
    return !HasThreads();
}

void PortDispatcher::SetFlags(Port& port, PortFlags flags) {
    if (std::exchange(port.Flags, flags) != flags) {
        host_.OnPortFlagsChanged();
    }
}

void PortDispatcher::EnableSend(Port& port, bool enabled) {
    PortFlags flags = port.Flags;
    flags.SendEnabled = enabled && !port.Param.Stop.IsSet();
    SetFlags(port, flags);
}

void PortDispatcher::OnPortNotify(const PortStateNotice& notice) {
    Port& port = ports_[notice.Port];
    switch (notice.State) {
        case PortState::Waiting:
            host_.SetPortState(notice.Port, PortStatus::Waiting, std::nullopt);
            break;
        case PortState::Connecting:
            host_.SetPortState(notice.Port, PortStatus::Connecting, std::nullopt);
            break;
        case PortState::Connected:
            EnableSend(port, true);
            host_.SetPortState(notice.Port, PortStatus::Connected, std::nullopt);
            break;
        case PortState::Listening:
            CountAccepted(port, 0);
            break;
        case PortState::OneMoreAccepted:
            CountAccepted(port, +1);
            break;
        case PortState::OneLessAccepted:
            --port.Param.LiveThreads;
            CountAccepted(port, -1);
            break;
        case PortState::Ended:
            --port.Param.LiveThreads;
            OnPortEnded(port);
            break;
    }
    StartIfPending(port);
}

void PortDispatcher::OnPortEnded(Port& port) {
    port.HasPortThread = false;
    const bool restart = port.Flags.PortRunning && !port.StartPending && RestartsByItself(port.Param.Settings);
    SetFlags(port, restart || port.StartPending ? kRunning : kEnded);
    host_.SetPortState(port.Param.Port, PortStatus::None, std::nullopt);
    if (restart) {
        StartPortThread(port, true);
    }
}

void PortDispatcher::CountAccepted(Port& port, int change) {
    // A connection may outlive its server, and must not make the port look alive.
    if (!port.HasPortThread) {
        host_.SetPortState(port.Param.Port, PortStatus::None, std::nullopt);
        return;
    }
    port.ConnCount += change;
    EnableSend(port, port.ConnCount > 0);
    host_.SetPortState(port.Param.Port, port.ConnCount > 0 ? PortStatus::Accepting : PortStatus::Listening,
                       port.ConnCount);
}

void PortDispatcher::OnPortNotify(LogEntryNotice& notice) {
    PortThreadParam& port = ports_[notice.Entry.Port].Param;
    std::optional<Bytes> reply = notice.Receiver ? ReplyTo(notice.Entry.Data, port) : std::nullopt;
    host_.AddLog(std::move(notice.Entry));
    if (reply) {
        Route(*notice.Receiver, port.Settings.ReplyTarget, std::move(*reply));
    }
}

void PortDispatcher::OnPortNotify(const ConnectionOpenNotice& notice) {
    connections_.push_back(notice.Connection);
    host_.OnConnectionsChanged();
}

void PortDispatcher::OnPortNotify(const ConnectionCloseNotice& notice) {
    std::erase(connections_, notice.Connection);
    host_.OnConnectionsChanged();
}

void PortDispatcher::OnPortNotify(RouteDataNotice& notice) {
    Route(*notice.Source, notice.Target, std::move(notice.Data));
}

void PortDispatcher::Route(CConnection& source, RouteTarget target, Bytes data) {
    if (target == RouteTarget::ThisConnection) {
        source.PushData(Share(std::move(data)), QueueItemKind::Direct);
    } else if (target == RouteTarget::AllOfPort1 || target == RouteTarget::AllOfPort2) {
        QueueForPort(target == RouteTarget::AllOfPort1 ? 0 : 1, std::move(data), QueueItemKind::Direct);
    }
}

void PortDispatcher::QueueForPort(int port, Bytes data, QueueItemKind kind) {
    const SharedBytes shared = Share(std::move(data));
    for (CConnection* connection : connections_) {
        if (connection->Info().Port == port) {
            connection->PushData(shared, kind);
        }
    }
}

}  // namespace kestrune
