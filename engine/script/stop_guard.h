#pragma once

#include <functional>
#include <thread>

#include "platform/os/named_event.h"

namespace kestrune {

/// Does `whileStopped` on a thread of its own, as soon as `stop` is set and then ten times a second, until it is
/// destroyed. So a Stop reaches a script that never hands its thread back to the connection.
class StopGuard {
public:
    StopGuard(const NamedEvent& stop, std::function<void()> whileStopped);
    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;
    ~StopGuard();

private:
    void Run();

    const NamedEvent& stop_;
    const NamedEvent done_;
    const std::function<void()> whileStopped_;
    std::jthread thread_;
};

}  // namespace kestrune
