#include "engine/port/interval_timer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace kestrune {

IntervalTimerThread::IntervalTimerThread() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

void IntervalTimerThread::Run(const std::stop_token& stop) {
    constexpr int kHighPriority = -10;
    setpriority(PRIO_PROCESS, gettid(), kHighPriority);  // Refused to most users, and no harm done.

    std::unique_lock lock(lock_);
    while (!stop.stop_requested()) {
        const Clock::time_point now = Clock::now();
        while (!schedule_.empty() && schedule_.begin()->first <= now) {
            auto tick = schedule_.extract(schedule_.begin());
            IntervalTimer& timer = *tick.mapped();
            timer.event_.Set();
            const Clock::time_point onTime = tick.key() + timer.period_;
            tick.key() = onTime > now ? onTime : now + timer.period_;
            timer.nextTick_ = schedule_.insert(std::move(tick));
        }
        const Clock::time_point planned = schedule_.empty() ? Clock::time_point::max() : schedule_.begin()->first;
        wakeTime_ = planned;
        changed_.wait_until(lock, stop, planned, [&] { return wakeTime_ < planned; });
    }
}

IntervalTimer::IntervalTimer(IntervalTimerThread& thread, const std::string& eventName)
    : thread_(thread), event_(eventName, ResetMode::Auto) {}

void IntervalTimer::StartIntervalTimer(std::uint32_t periodMs) {
    StopIntervalTimer();
    running_ = true;

    const std::lock_guard lock(thread_.lock_);
    period_ = std::chrono::milliseconds(std::max(periodMs, 1U));
    nextTick_ = thread_.schedule_.emplace(IntervalTimerThread::Clock::now() + period_, this);
    // A time-out that every receive pushes further away need not wake the thread each time.
    if (nextTick_->first < thread_.wakeTime_) {
        thread_.wakeTime_ = nextTick_->first;
        thread_.changed_.notify_one();
    }
}

void IntervalTimer::StopIntervalTimer() {
    if (std::exchange(running_, false)) {
        const std::lock_guard lock(thread_.lock_);
        thread_.schedule_.erase(nextTick_);
        event_.Reset();
    }
}

}  // namespace kestrune
