#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "engine/port/behaviour.h"
#include "engine/port/outbox.h"
#include "engine/port/port_thread_param.h"
#include "platform/os/event_wait.h"

namespace kestrune {

enum class LoopEnd {
    Stopped,  ///< By the port's Stop.
    Orderly,  ///< By a setting, a request or the peer's close: what was logged as sent still goes out.
    Failed,
};

/// The life of one connection, on that connection's thread: it waits, receives, sends and logs, for any transport,
/// and leaves it to a behaviour what to make of the events.
///
/// An item is logged as sent only when the one before it is out. So the log is never more than the outbox ahead of
/// the wire, and if the outbox cannot be finished, the log says so.
class ServiceLoop {
public:
    static constexpr int kTimerCount = 2;

    /// An end waits for what the log calls sent only while the peer takes it. Once the peer has taken none of it for
    /// this long, the connection is reset. A slow reader is heard of only now and then: its system tells of the room
    /// that it has made when it is asked, at intervals that double, so that one that reads a few kilobytes a second
    /// can go half a minute without a byte acknowledged.
    static constexpr std::chrono::seconds kLongestStall{60};

    ServiceLoop(PortThreadParam& port, const ConnectionInfo& info, Transport& transport);

    LoopEnd Run(Behaviour& behaviour);

    // What a behaviour may use.

    PortThreadParam& Port() { return port_; }
    const Reporter& Log() const { return log_; }
    IntervalTimer& Timer(int timer) { return timers_[timer]; }

    /// Logs the bytes and sends them; a failure ends the connection. Bytes of no length are only remarked on.
    void Send(SharedBytes data);

    /// The same, but a failure that shows at once is only logged.
    void TrySend(SharedBytes data);

    void Queue(Bytes data) { connection_.PushData(Share(std::move(data)), QueueItemKind::Direct); }
    void Route(RouteTarget target, Bytes data);

    /// True while the socket refuses bytes that the log already calls sent. An item still in the queue has not
    /// been tried, and says nothing of the socket.
    bool OutputIsHeldUp() const { return !outbox_.IsEmpty(); }

    /// Runs the timer as the receive time-out, from now and again from every receive: a whole period in which nothing
    /// arrives ends the connection, whatever it sends. Once an end has begun, only the peer's progress bounds it.
    void StartReceiveTimeout(int timer, std::uint32_t periodMs);

    /// The first end that is given counts.
    void End(LoopEnd how);
    void End(LoopEnd how, MessageId message, SocketError error = 0);

    /// Ends the connection if the port was stopped or too much would wait, and tells whether it has ended.
    bool MustEnd();

    /// How the connection ends, once that is settled.
    std::optional<LoopEnd> Ending() const { return end_; }

private:
    void Serve();
    void OnTimer(int timer);
    void EndIfPeerIsSilent();
    void OnSocket(Readiness ready);
    void SendQueued();
    void TakeQueued();
    SocketError Post(SharedBytes data);
    void OnSendResult(SocketError error);
    void Receive();
    void ReceiveWhatIsLeft();
    /// With `queueToo`, the items queued before the end go out as well, but not what the system still holds.
    void FinishOutput(bool queueToo);
    EventWait::Result WaitOn(EventWait& wait, bool forWriting, EventWait::Timeout timeout = std::nullopt) const;

    PortThreadParam& port_;
    Transport& transport_;
    const Reporter log_;
    CConnection connection_;
    Outbox outbox_;
    std::array<IntervalTimer, kTimerCount> timers_;
    const std::size_t bufferSize_;
    const std::unique_ptr<std::uint8_t[]> buffer_;

    Behaviour* behaviour_ = nullptr;
    /// The item that the behaviour has been given. It counts toward the limit until it is sent or dropped.
    SharedBytes inHand_;
    std::optional<LoopEnd> end_;
    bool bufferWasFull_ = false;
    bool peerClosed_ = false;
    bool sendFailed_ = false;
    bool overflowTold_ = false;
    SocketError closeError_ = 0;

    std::optional<int> receiveTimer_;
    std::uint32_t receivePeriodMs_ = 0;
};

}  // namespace kestrune
