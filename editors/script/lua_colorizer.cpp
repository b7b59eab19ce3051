#include "editors/script/lua_colorizer.h"

#include "editors/script/sjis_text.h"

namespace kestrune {
namespace {

/// The length of the text when it holds no comment.
std::size_t CommentStart(std::string_view text) {
    char openQuote = '\0';
    for (int column = 0; column < Length(text); column += Length(CharacterAt(text, column))) {
        const char byte = text[column];
        // Lua knows only bytes: to it, a trail byte 0x5C is a backslash too.
        const bool isQuote = (byte == '\'' || byte == '"') && (column == 0 || text[column - 1] != '\\');
        if (isQuote && !openQuote) {
            openQuote = byte;
        } else if (isQuote && byte == openQuote) {
            openQuote = '\0';
        } else if (!openQuote && text.substr(column).starts_with("--")) {
            return column;
        }
    }
    return text.size();
}

}  // namespace

LineColors CLuaColorizer::ColorLine(std::string_view text) const {
    LineColors colors = CKeywordColorizer::ColorLine(text.substr(0, CommentStart(text)));
    colors.resize(text.size(), kCommentColor);
    return colors;
}

}  // namespace kestrune
