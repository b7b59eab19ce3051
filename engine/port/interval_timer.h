#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/os/named_event.h"

namespace kestrune {

class IntervalTimer;

/// The one thread that sets the events of all interval timers. It sleeps while none runs.
class IntervalTimerThread {
public:
    IntervalTimerThread();

private:
    friend class IntervalTimer;
    using Clock = std::chrono::steady_clock;
    using Schedule = std::multimap<Clock::time_point, IntervalTimer*>;

    void Run(const std::stop_token& stop);

    std::mutex lock_;
    std::condition_variable_any changed_;
    Schedule schedule_;
    Clock::time_point wakeTime_ = Clock::time_point::max();
    std::jthread thread_;
};

/// Sets a named event once every period, the first time one period after the start. A late tick is not made up for.
/// It belongs to one connection's thread.
class IntervalTimer {
public:
    IntervalTimer(IntervalTimerThread& thread, const std::string& eventName);
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;
    ~IntervalTimer() { StopIntervalTimer(); }

    /// Starts afresh if the timer runs. A period of 0 counts as one millisecond.
    void StartIntervalTimer(std::uint32_t periodMs);

    /// Also takes back a tick that has not been waited for yet.
    void StopIntervalTimer();

    bool IsRunning() const { return running_; }
    const NamedEvent& Event() const { return event_; }

private:
    friend class IntervalTimerThread;

    IntervalTimerThread& thread_;
    NamedEvent event_;
    bool running_ = false;

    // Guarded by the thread's lock.
    std::chrono::milliseconds period_{};
    IntervalTimerThread::Schedule::iterator nextTick_;
};

}  // namespace kestrune
