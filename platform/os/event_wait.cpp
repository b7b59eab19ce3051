#include "platform/os/event_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace kestrune {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX));
}

}  // namespace

EventWait::EventWait(std::vector<const NamedEvent*> sources) : sources_(std::move(sources)) {
    for (const NamedEvent* event : sources_) {
        if (event != kSocket) {
            event->AddWaiter(*this);
        }
    }
}

EventWait::~EventWait() {
    for (const NamedEvent* event : sources_) {
        if (event != kSocket) {
            event->RemoveWaiter(*this);
        }
    }
}

EventWait::Result EventWait::Wait(int socket, Readiness wanted, Timeout timeout) {
    return Wait(socket, -1, wanted, timeout);
}

EventWait::Result EventWait::Wait(const Socket& socket, Readiness wanted, Timeout timeout) {
    return Wait(socket.Number(), socket.ReceiveOnlyNumber(), wanted, timeout);
}

EventWait::Result EventWait::Wait(int socket, int receiveOnly, Readiness wanted, Timeout timeout) {
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    const auto wantedEvents = static_cast<short>((wanted.Readable ? POLLIN : 0) | (wanted.Writable ? POLLOUT : 0));
    while (true) {
        pollfd watched[] = {
            {socket, wantedEvents, 0}, {wanted.Readable ? receiveOnly : -1, POLLIN, 0}, {wakeUp_.Number(), POLLIN, 0}};
        // Said before the last look at the events: whoever sets one after that look will ring.
        sleeping_ = true;
        const int sleep = AnyEventIsSet() ? 0 : timeout ? MillisecondsUntil(deadline) : -1;
        const int count = poll(watched, std::size(watched), sleep);
        sleeping_ = false;

        if (count < 0 && errno != EINTR) {
            return {.Outcome = Outcome::Failed, .Error = LastSocketError()};
        }
        if (watched[2].revents != 0) {
            wakeUp_.Silence();
        }
        if (const std::optional<Result> result =
                FirstReady(static_cast<short>(watched[0].revents | watched[1].revents))) {
            return *result;
        }
        if (Clock::now() >= deadline) {
            return {.Outcome = Outcome::TimedOut};
        }
    }
}

EventWait::Result EventWait::AssumeReadable() const {
    return FirstReady(POLLIN).value();
}

void EventWait::Wake() {
    if (sleeping_.exchange(false)) {
        wakeUp_.Ring();
    }
}

bool EventWait::AnyEventIsSet() const {
    return std::ranges::any_of(sources_, [](const NamedEvent* event) { return event != kSocket && event->IsSet(); });
}

std::optional<EventWait::Result> EventWait::FirstReady(short socketEvents) const {
    for (const NamedEvent* event : sources_) {
        if (event != kSocket && event->Take()) {
            return Result{.Outcome = Outcome::Event, .Event = event};
        }
        if (event == kSocket && socketEvents != 0) {
            return Result{.Outcome = Outcome::Socket,
                          .Socket = {.Readable = (socketEvents & POLLIN) != 0,
                                     .Writable = (socketEvents & POLLOUT) != 0,
                                     .Broken = (socketEvents & (POLLERR | POLLHUP | POLLNVAL)) != 0}};
        }
    }
    return std::nullopt;
}

}  // namespace kestrune
