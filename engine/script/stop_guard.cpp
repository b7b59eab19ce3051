#include "engine/script/stop_guard.h"

#include <fmt/format.h>

#include "platform/os/event_wait.h"

namespace kestrune {
namespace {

constexpr std::chrono::milliseconds kRepeatPeriod(100);

}  // namespace

StopGuard::StopGuard(const NamedEvent& stop, std::function<void()> whileStopped)
    : stop_(stop),
      // No other guard that is alive has this address.
      done_(fmt::format("KestruneStopGuard{}", fmt::ptr(this)), ResetMode::Manual),
      whileStopped_(std::move(whileStopped)) {
    try {
        thread_ = std::jthread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread to spare the guard does nothing, and a script is left to return by itself.
    }
}

StopGuard::~StopGuard() {
    done_.Set();
}

void StopGuard::Run() {
    {
        EventWait untilStop({&done_, &stop_});
        if (untilStop.CreationError() != 0 || untilStop.Wait(std::nullopt).Event != &stop_) {
            return;
        }
    }
    // Made only now, so that a connection that runs holds one descriptor less. Again and again, since the script may
    // undo it at any moment.
    EventWait untilDone({&done_});
    do {
        whileStopped_();
    } while (untilDone.CreationError() == 0 && untilDone.Wait(kRepeatPeriod).Outcome == EventWait::Outcome::TimedOut);
}

}  // namespace kestrune
