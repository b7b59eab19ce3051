#pragma once

#include <chrono>
#include <thread>

namespace kestrune::test {

/// How long a test waits for what must come, even on a machine that is busy with other things.
constexpr int kPatienceSeconds = 30;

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
