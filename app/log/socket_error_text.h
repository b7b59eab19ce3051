#pragma once

#include <string>

namespace kestrune {

enum class SocketErrorText {
    Description,  ///< A short English phrase.
    Explanation,  ///< Japanese, in lines that are separated by LF.
    DefineName,   ///< "WSAECONNRESET"
};

/// One of the texts of a socket error code, in code page 932; empty for a code that has none.
std::string GetSocketErrorText(SocketErrorText kind, int code);

}  // namespace kestrune
