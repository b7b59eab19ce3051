#include "engine/port/service_loop.h"

#include <algorithm>
#include <new>

namespace kestrune {
namespace {

std::size_t ReceiveSize(const PortSettings& settings) {
    constexpr std::int32_t kFallback = 16;
    constexpr std::int32_t kLargest = 16 << 20;
    return settings.RecvBufferSize < 1 ? kFallback : std::min(settings.RecvBufferSize, kLargest);
}

/// Nothing when there is no memory for it, as while a peer floods another connection.
std::unique_ptr<std::uint8_t[]> ReceiveBuffer(std::size_t size) {
    try {
        return std::make_unique_for_overwrite<std::uint8_t[]>(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

ServiceLoop::ServiceLoop(PortThreadParam& port, const ConnectionInfo& info, Transport& transport)
    : port_(port),
      transport_(transport),
      log_(port.Notify, info.Port, info.ConnNo),
      connection_(info, port.Names.MakeConnectionSendEventName(info.ConnNo)),
      outbox_(transport, connection_),
      timers_{{{port.Timers, port.Names.MakeTimerEventName(info.ConnNo, 0)},
               {port.Timers, port.Names.MakeTimerEventName(info.ConnNo, 1)}}},
      bufferSize_(ReceiveSize(port.Settings)),
      buffer_(ReceiveBuffer(bufferSize_)) {}

LoopEnd ServiceLoop::Run(Behaviour& behaviour) {
    behaviour_ = &behaviour;
    port_.Notify.Send(ConnectionOpenNotice{&connection_});
    if (!buffer_) {
        End(LoopEnd::Failed, MessageId::ReceiveError, kNoBufferSpace);
    } else if (transport_.Prepare(log_)) {
        Serve();
    }
    End(LoopEnd::Failed);
    if (peerClosed_) {
        // What is queued by now answers what came before the close.
        connection_.RefuseNewItems();
        FinishOutput(true);
    }
    connection_.CloseQueue();
    ReceiveWhatIsLeft();
    behaviour.OnEnd();
    FinishOutput(false);
    const bool leavesBytesUnsent = !outbox_.IsEmpty() || (!sendFailed_ && transport_.LeavesBytesUnsent());
    if (leavesBytesUnsent) {
        log_.Message(MessageId::SendError, closeError_ != 0 ? closeError_ : kConnectionAborted);
    }
    // Otherwise the system would go on sending after the close, until the peer's next byte: the log would then tell
    // of a loss that may never happen. A peer that was refused bytes is not told that it has had everything either.
    if (leavesBytesUnsent || connection_.HasOverflowed()) {
        transport_.ResetOnClose();
    }
    port_.Notify.Send(ConnectionCloseNotice{&connection_});
    return end_.value();
}

void ServiceLoop::Serve() {
    std::vector sources = {&port_.Stop, &timers_[0].Event(), &timers_[1].Event(), EventWait::kSocket,
                           &connection_.SendEvent()};
    if (behaviour_->OwnEvent()) {
        sources.push_back(behaviour_->OwnEvent());
    }
    EventWait wait(std::move(sources));
    if (!log_.Check(wait.CreationError(), MessageId::EventCreateFailed)) {
        return;
    }

    behaviour_->OnStart();
    while (!MustEnd()) {
        // Replies go out before the next read.
        SendQueued();
        if (MustEnd()) {
            break;
        }
        const EventWait::Result woken = WaitOn(wait, !outbox_.IsEmpty());
        if (woken.Outcome == EventWait::Outcome::Failed) {
            End(LoopEnd::Failed, MessageId::WaitFailed, woken.Error);
        } else if (woken.Outcome == EventWait::Outcome::Socket) {
            OnSocket(woken.Socket);
        } else if (woken.Event == &timers_[0].Event()) {
            OnTimer(0);
        } else if (woken.Event == &timers_[1].Event()) {
            OnTimer(1);
        } else if (woken.Event == behaviour_->OwnEvent()) {
            behaviour_->OnOwnEvent();
        }
    }
}

EventWait::Result ServiceLoop::WaitOn(EventWait& wait, bool forWriting, EventWait::Timeout timeout) const {
    // After a read that filled the buffer there is nearly always more, and trying is cheaper than asking.
    if (bufferWasFull_ && !forWriting) {
        return wait.AssumeReadable();
    }
    return wait.Wait(transport_.TheSocket(), {.Readable = !peerClosed_, .Writable = forWriting}, timeout);
}

void ServiceLoop::OnTimer(int timer) {
    // Timers come before the socket, so one that is always due would hold back what the log calls sent.
    OnSendResult(outbox_.Flush());
    if (end_) {
        return;
    }
    if (timer == receiveTimer_) {
        EndIfPeerIsSilent();
    } else {
        behaviour_->OnTimer(timer);
    }
}

void ServiceLoop::StartReceiveTimeout(int timer, std::uint32_t periodMs) {
    timers_[timer].StartIntervalTimer(periodMs);
    receiveTimer_ = timer;
    receivePeriodMs_ = periodMs;
}

void ServiceLoop::EndIfPeerIsSilent() {
    // Bytes that came while this thread was held up have come in time.
    if (!transport_.TheSocket().IsReadable()) {
        End(LoopEnd::Failed, MessageId::ReceiveTimedOut);
    }
}

void ServiceLoop::OnSocket(Readiness ready) {
    if (!peerClosed_ && (ready.Readable || ready.Broken)) {
        Receive();
    }
    if (closeError_ == 0 && (ready.Writable || ready.Broken)) {
        OnSendResult(outbox_.Flush());
    }
}

void ServiceLoop::SendQueued() {
    // Only what is there now, so that a connection which others keep feeding still gets to read.
    connection_.SendEvent().Reset();
    for (std::size_t left = connection_.QueuedItems(); left > 0 && outbox_.IsEmpty() && !MustEnd(); --left) {
        TakeQueued();
    }
}

void ServiceLoop::TakeQueued() {
    QueueItem item = connection_.PopData().value();
    inHand_ = item.Data;
    behaviour_->OnQueued(item);
    if (inHand_) {
        connection_.CountAsGone(*std::exchange(inHand_, nullptr));
    }
}

void ServiceLoop::Send(SharedBytes data) {
    // What a behaviour sends in place of the item that it was given takes over that item's count.
    if (data != inHand_) {
        connection_.CountAsWaiting(*data);
        if (inHand_) {
            connection_.CountAsGone(*inHand_);
        }
    }
    inHand_ = nullptr;
    OnSendResult(Post(std::move(data)));
}

void ServiceLoop::TrySend(SharedBytes data) {
    if (!connection_.Admit(*data)) {
        MustEnd();
    } else if (const SocketError error = Post(std::move(data))) {
        log_.Message(MessageId::SendError, error);
    }
}

SocketError ServiceLoop::Post(SharedBytes data) {
    if (data->empty()) {
        log_.Message(MessageId::NothingToSend);
        connection_.CountAsGone(*data);
        return 0;
    }
    // Logged before it is sent, so that a peer's instant answer never appears above its question.
    if (!log_.Sent(*data)) {
        connection_.CountAsGone(*data);
        return kNoBufferSpace;
    }
    outbox_.Add(std::move(data));
    return outbox_.Flush();
}

void ServiceLoop::OnSendResult(SocketError error) {
    if (error != 0) {
        log_.Message(MessageId::SendError, error);
        outbox_.Clear();
        sendFailed_ = true;
        End(LoopEnd::Failed);
    }
}

void ServiceLoop::Route(RouteTarget target, Bytes data) {
    port_.Notify.Send(RouteDataNotice{&connection_, target, std::move(data)});
}

void ServiceLoop::Receive() {
    const std::span buffer(buffer_.get(), bufferSize_);
    const ReceiveResult result = transport_.Receive(buffer);
    bufferWasFull_ = result.Count == buffer.size();
    switch (result.Status) {
        case ReceiveStatus::Nothing:
            break;
        case ReceiveStatus::Data:
            if (result.Count == 0) {
                End(LoopEnd::Failed, MessageId::ReceivedZero);
                break;
            }
            if (receiveTimer_) {
                timers_[*receiveTimer_].StartIntervalTimer(receivePeriodMs_);
            }
            if (!log_.Received(connection_, buffer.first(result.Count), result.Source)) {
                End(LoopEnd::Failed, MessageId::ReceiveError, kNoBufferSpace);
            } else if (!end_) {
                behaviour_->OnReceived(buffer.first(result.Count));
            }
            break;
        case ReceiveStatus::Closed:
            peerClosed_ = true;
            closeError_ = result.Error;
            if (result.Error != 0) {
                End(LoopEnd::Failed, MessageId::ClosedByError, result.Error);
            } else {
                End(LoopEnd::Orderly, MessageId::PeerClosed);
            }
            break;
        case ReceiveStatus::Failed:
            log_.Message(MessageId::ReceiveError, result.Error);
            if (!transport_.Forgives(result.Error)) {
                End(LoopEnd::Failed);
            }
            break;
    }
}

/// A peer that sends and closes makes our answers fail, but what it sent has arrived and belongs in the log.
void ServiceLoop::ReceiveWhatIsLeft() {
    while (sendFailed_ && transport_.IsBroken() && transport_.TheSocket().HasUnreadBytes() && !port_.Stop.IsSet()) {
        Receive();
    }
}

void ServiceLoop::FinishOutput(bool queueToo) {
    const auto canFinish = [&] {
        return end_ == LoopEnd::Orderly && !sendFailed_ && !port_.Stop.IsSet() &&
               (!outbox_.IsEmpty() || (queueToo ? connection_.QueuedItems() > 0 : transport_.AwaitUnsentBytes())) &&
               !(peerClosed_ && transport_.IsBroken());
    };
    if (!canFinish()) {
        return;
    }
    // The receive time-out takes no part: a peer that reads all that it is sent need not say anything.
    EventWait wait({&port_.Stop, EventWait::kSocket});
    constexpr std::chrono::milliseconds kProgressCheck(200);
    std::uint64_t taken = transport_.BytesTaken();
    auto lastTaken = std::chrono::steady_clock::now();
    // It goes on reading, since a peer that answers as it reads would otherwise stop reading too.
    while (wait.CreationError() == 0 && canFinish()) {
        if (queueToo && outbox_.IsEmpty()) {
            TakeQueued();
            continue;
        }
        const EventWait::Result woken = WaitOn(wait, true, kProgressCheck);
        if (woken.Outcome == EventWait::Outcome::Socket) {
            OnSocket(woken.Socket);
        } else if (woken.Outcome == EventWait::Outcome::Failed) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (const std::uint64_t takenNow = transport_.BytesTaken(); takenNow != taken) {
            taken = takenNow;
            lastTaken = now;
        } else if (now - lastTaken >= kLongestStall) {
            end_ = LoopEnd::Failed;
            return;
        }
    }
    ReceiveWhatIsLeft();
}

void ServiceLoop::End(LoopEnd how) {
    end_ = end_.value_or(how);
}

void ServiceLoop::End(LoopEnd how, MessageId message, SocketError error) {
    if (!end_) {
        end_ = how;
        log_.Message(message, error);
    }
}

bool ServiceLoop::MustEnd() {
    if (port_.Stop.IsSet()) {
        End(LoopEnd::Stopped, MessageId::Interrupted);
    }
    if (connection_.HasOverflowed() && !std::exchange(overflowTold_, true)) {
        // What waits stays, so that the end owns up to it. An orderly end can then never be finished.
        log_.Message(MessageId::SendError, kNoBufferSpace);
        if (end_ != LoopEnd::Stopped) {
            end_ = LoopEnd::Failed;
        }
    }
    return end_.has_value();
}

}  // namespace kestrune
