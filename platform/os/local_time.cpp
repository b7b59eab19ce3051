#include "platform/os/local_time.h"

#include <ctime>

#include <fmt/printf.h>

namespace kestrune {

LocalTime LocalTime::Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);

    // localtime_r takes a lock of the whole process, which busy connections would queue for.
    thread_local std::time_t knownSecond = -1;
    thread_local std::tm known{};
    if (now.tv_sec != knownSecond) {
        localtime_r(&now.tv_sec, &known);
        knownSecond = now.tv_sec;
    }

    const auto field = [](long value) { return static_cast<std::uint16_t>(value); };
    return {.Year = field(known.tm_year + 1900),
            .Month = field(known.tm_mon + 1),
            .DayOfWeek = field(known.tm_wday),
            .Day = field(known.tm_mday),
            .Hour = field(known.tm_hour),
            .Minute = field(known.tm_min),
            .Second = field(known.tm_sec),
            .Milliseconds = field(now.tv_nsec / 1'000'000)};
}

std::string LocalTime::DateText() const {
    return fmt::sprintf("%04d/%02d/%02d", Year, Month, Day);
}

std::string LocalTime::TimeText() const {
    return fmt::sprintf("%02d:%02d:%02d.%03d", Hour, Minute, Second, Milliseconds);
}

}  // namespace kestrune
