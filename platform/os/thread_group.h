#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace kestrune {

/// Threads that come and go. Each one that ends joins the one that ended before it, so they never pile up; the
/// destructor waits for the rest. Any thread may start another.
class ThreadGroup {
public:
    ThreadGroup() = default;
    ~ThreadGroup();

    /// False when the system has no thread to give; `work` is then dropped.
    template <typename Work>
    [[nodiscard]] bool Start(Work work) {
        const std::lock_guard lock(lock_);
        const auto slot = running_.emplace(running_.end());
        try {
            *slot = std::jthread([this, slot, work = std::move(work)]() mutable {
                work();
                Retire(slot);
            });
            return true;
        } catch (const std::system_error&) {
            running_.erase(slot);
            return false;
        }
    }

private:
    void Retire(std::list<std::jthread>::iterator slot);

    std::mutex lock_;
    std::condition_variable allRetired_;
    std::list<std::jthread> running_;
    std::jthread lastRetired_;
};

}  // namespace kestrune
