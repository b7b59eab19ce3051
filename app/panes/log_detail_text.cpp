#include "app/panes/log_detail_text.h"

#include <fmt/format.h>

#include "app/log/socket_error_text.h"
#include "platform/os/socket_error.h"
#include "platform/os/text_util.h"

namespace kestrune {
namespace {

/// From here on, such as for the socket options, a code is explained in the system's own words.
constexpr MessageId kFirstSystemResult{20001};

std::string ExplainCode(MessageId message, int code) {
    if (message >= kFirstSystemResult) {
        return fmt::format("RESULT CODE = ({})\n{}", code, SystemErrorText(code));
    }
    return fmt::format("{} ({})\n{}\n{}", GetSocketErrorText(SocketErrorText::DefineName, code), code,
                       GetSocketErrorText(SocketErrorText::Description, code),
                       GetSocketErrorText(SocketErrorText::Explanation, code));
}

}  // namespace

std::string LogDetailText(const CLogEntry& entry) {
    std::string text = GetMessageText(entry.MessageId);
    if (!entry.Data.empty()) {
        text.append("\r\n").append(TextUpToNul(entry.Data));
    }
    if (entry.ErrorCode != 0) {
        text.append("\r\n\r\n").append(LfToCrLf(ExplainCode(entry.MessageId, entry.ErrorCode)));
    }
    return text;
}

}  // namespace kestrune
