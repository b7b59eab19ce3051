#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "engine/port/notice.h"
#include "platform/os/completion.h"
#include "platform/os/wake_up.h"

namespace kestrune {

/// Carries notices from the workers to the window's thread. A worker waits until its notice has been handled, so
/// nothing piles up, however fast a peer sends, and a notice may point into the worker's stack.
class HandOver {
public:
    using Handler = std::function<void(Notice&)>;

    /// `released` is called on the window's thread each time a worker has been let go on, for what need not keep it
    /// waiting.
    HandOver(Handler handler, std::function<void()> released)
        : handler_(std::move(handler)), released_(std::move(released)) {}

    /// For workers.
    void Send(Notice notice);

    /// Readable while `Serve` has something to do.
    int DescriptorNumber() const { return wakeUp_.Number(); }

    /// For the window's thread: handles notices, oldest first, until none comes or the slice is used up.
    void Serve(std::chrono::nanoseconds slice);

private:
    struct Request {
        Notice& Content;
        Request* Next = nullptr;
        Completion Done;
    };

    void HandleWaiting();

    Handler handler_;
    std::function<void()> released_;
    std::atomic<Request*> newest_ = nullptr;
    std::atomic<int> waiting_ = 0;
    /// True while the window's thread is sure to look at the queue again without being rung for.
    std::atomic<bool> attentive_ = false;
    WakeUp wakeUp_;
};

}  // namespace kestrune
