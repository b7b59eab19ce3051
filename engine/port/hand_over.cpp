#include "engine/port/hand_over.h"

#include <utility>

#include "platform/os/spin_wait.h"

namespace kestrune {

void HandOver::Send(Notice notice) {
    Request request{notice, newest_};
    while (!newest_.compare_exchange_weak(request.Next, &request)) {
    }
    if (!attentive_ && !attentive_.exchange(true)) {
        wakeUp_.Ring();
    }
    // At the end of a long queue the answer is far off, and spinning would only take a processor from those ahead.
    constexpr int kLongQueue = 64;
    request.Done.Wait(++waiting_ < kLongQueue);
    --waiting_;
}

void HandOver::Serve(std::chrono::nanoseconds slice) {
    const auto end = std::chrono::steady_clock::now() + slice;
    attentive_ = true;
    wakeUp_.Silence();
    do {
        HandleWaiting();
    } while (std::chrono::steady_clock::now() < end && SpinUntil([this] { return newest_ != nullptr; }));

    attentive_ = false;
    if (newest_ != nullptr) {
        wakeUp_.Ring();
    }
}

void HandOver::HandleWaiting() {
    Request* oldest = nullptr;
    for (Request* request = newest_.exchange(nullptr); request;) {
        Request* older = std::exchange(request->Next, oldest);
        oldest = std::exchange(request, older);
    }
    while (oldest) {
        // A request is gone the moment that it is done.
        Request* request = std::exchange(oldest, oldest->Next);
        handler_(request->Content);
        request->Done.Complete();
        released_();
    }
}

}  // namespace kestrune
