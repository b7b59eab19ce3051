/*
 * Turns one log entry into a short line, so that tests can compare logs as plain strings.
 */
#include "tests/support/log_lines.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/os/cp932.h"

namespace kestrune::test {

std::string Spell(const CLogEntry& entry) {
    constexpr std::size_t kLongestShown = 200;
    if (entry.Kind != LogEntryKind::Message) {
        const char direction = entry.Kind == LogEntryKind::Sent ? '>' : '<';
        // 200 bytes are still shown in full, while 201 sent bytes become ">201 bytes".
        return entry.Data.size() > kLongestShown ? fmt::format("{}{} bytes", direction, entry.Data.size())
                                                 : fmt::format("{}{}", direction, AsText(entry.Data));
    }
    std::string line = std::to_string(static_cast<int>(entry.MessageId));
    if (entry.ErrorCode != 0) {
        line += fmt::format(":{}", entry.ErrorCode);
    }
    if (!entry.Data.empty()) {
        // The detail must end in a NUL, which is checked even for Accepted, whose text is then
        // left out.
        EXPECT_EQ(entry.Data.back(), '\0');
        // Its text holds a port number that no test knows beforehand.
        line += entry.MessageId == MessageId::Accepted ? "" : " " + Cp932ToUtf8(TextUpToNul(entry.Data));
    }
    return line;
}

}  // namespace kestrune::test
