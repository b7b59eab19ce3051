#pragma once

#include <atomic>

namespace kestrune {

/// Tells one waiting thread, once, that its work is done. The waiter may destroy it the moment its wait returns.
class Completion {
public:
    /// With `spin`, it stays awake for a moment before it sleeps.
    void Wait(bool spin);
    void Complete();

private:
    enum State : int { kPending, kSleeping, kDone };

    std::atomic<int> state_ = kPending;
};

}  // namespace kestrune
