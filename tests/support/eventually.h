#pragma once

#include <chrono>
#include <thread>

namespace kestrune::test {

/// How long a test waits for what must come, even on a machine that is busy with other things. Under a sanitizer the
/// work that it waits for runs several times slower, and work on a quarter of a gigabyte slower still when other tests
/// run beside it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kPatienceSeconds = 60;
#else
constexpr int kPatienceSeconds = 30;
#endif

/// Asks again and again until the condition holds; false when the patience runs out first.
[[nodiscard]] bool Eventually(const auto& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace kestrune::test
