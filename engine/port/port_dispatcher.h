#pragma once

#include <array>
#include <chrono>
#include <vector>

#include "engine/port/connection.h"
#include "engine/port/port_thread_param.h"
#include "engine/settings/comm_set.h"

namespace kestrune {

/// Which of a port's commands can be given.
struct PortFlags {
    bool StartEnabled = false;
    bool SendEnabled = false;
    bool PortRunning = false;  ///< The port should run: from Start until Stop, or until it ends for good.

    bool operator==(const PortFlags&) const = default;
};

/// The engine as the window sees it. It carries out the port commands, and turns the workers' notices into log
/// entries, port states, replies, routed sends and restarts. Everything here is for the window's thread.
class PortDispatcher {
public:
    /// The arguments must outlive it. The settings of the ports must not change while `HasThreads`.
    PortDispatcher(const CCommSet& settings, const BehaviourChoice& behaviours, std::uint32_t instanceId,
                   PortHost& host);

    /// Stops both ports and waits for their threads, however long they take.
    ~PortDispatcher();

    /// What is left of an earlier run is stopped, and the port starts as soon as that has ended.
    void StartPort(int port);
    void SendPortData(int port);
    void StopPort(int port);

    /// While neither port runs, enables the Start of exactly the ports that the settings use.
    void ResetFlags();

    const PortFlags& Flags(int port) const { return ports_[port].Flags; }
    bool AnyPortRunning() const;

    /// True until the last thread of both ports has ended, which is a little later than Stop.
    bool HasThreads() const;

    /// The live connections of both ports, oldest first.
    std::vector<ConnectionInfo> Connections() const;

    /// Whenever this descriptor is readable, the event loop is to call `ServeNotices`.
    int NoticeDescriptor() const { return handOver_.DescriptorNumber(); }

    /// Handles the workers' notices for a few milliseconds at most.
    void ServeNotices();

    /// Stops both ports and handles their last notices. False when a thread is still there after `patience`, held by
    /// foreign code that does not return; the dispatcher then cannot be destroyed.
    [[nodiscard]] bool Shutdown(std::chrono::milliseconds patience);

private:
    struct Port {
        PortThreadParam Param;
        PortFlags Flags{};
        bool HasPortThread = false;
        bool StartPending = false;
        int ConnCount = 0;
    };

    Port MakePort(int index, const CCommSet& settings, const BehaviourChoice& behaviours, std::uint32_t instanceId);

    void StartIfPending(Port& port);
    void StartPortThread(Port& port, bool restart);
    void SetFlags(Port& port, PortFlags flags);
    void EnableSend(Port& port, bool enabled);

    void OnPortNotify(const PortStateNotice& notice);
    void OnPortNotify(LogEntryNotice& notice);
    void OnPortNotify(const ConnectionOpenNotice& notice);
    void OnPortNotify(const ConnectionCloseNotice& notice);
    void OnPortNotify(RouteDataNotice& notice);

    void OnPortEnded(Port& port);
    void CountAccepted(Port& port, int change);
    void Route(CConnection& source, RouteTarget target, Bytes data);
    void QueueForPort(int port, Bytes data, QueueItemKind kind);

    PortHost& host_;
    HandOver handOver_;
    IntervalTimerThread timers_;
    ThreadGroup threads_;
    std::array<Port, kPortCount> ports_;
    std::vector<CConnection*> connections_;
};

}  // namespace kestrune
