#pragma once

#include <chrono>
#include <thread>

namespace kestrune {

/// Stays awake for a moment, and tells whether the condition came to hold. Under traffic another thread answers sooner
/// than it takes to fall asleep and be woken.
///
/// It never yields: on a busy machine each yield would cost a whole time slice.
template <typename Condition>
bool SpinUntil(Condition holds) {
    static const std::chrono::microseconds moment(std::thread::hardware_concurrency() > 1 ? 50 : 0);
    const auto deadline = std::chrono::steady_clock::now() + moment;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return true;
}

}  // namespace kestrune
