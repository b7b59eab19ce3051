#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace kestrune {

/// Tells one waiting thread, once, that its work is done. The waiter may destroy it the moment its wait returns.
class Completion {
public:
    /// Stays awake for `spin` before it sleeps: most waits are shorter than falling asleep and being woken.
    void Wait(std::chrono::nanoseconds spin);
    void Complete();

private:
    enum State : int { kPending, kSleeping, kDone };

    std::atomic<int> state_ = kPending;
};

/// Gives way to other threads until the condition holds or the time is up, and tells whether it holds.
template <typename Condition>
bool SpinUntil(Condition holds, std::chrono::nanoseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace kestrune
