#pragma once

#include <cstdint>
#include <string>

namespace kestrune {

/// A moment on the user's clock, in the eight fields that log files store.
struct LocalTime {
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t DayOfWeek = 0;  ///< Sunday is 0.
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Milliseconds = 0;

    static LocalTime Now();

    std::string DateText() const;  ///< 2024/03/05
    std::string TimeText() const;  ///< 14:37:09.042

    bool operator==(const LocalTime&) const = default;
};

}  // namespace kestrune
