#pragma once

#include "editors/script/keyword_colorizer.h"

namespace kestrune {

/// Colours keywords, and everything from a "--" outside quotes to the end of the line as a comment.
/// Nothing carries over to the next line, so long comments and long strings are text like any other.
class CLuaColorizer : public CKeywordColorizer {
public:
    static constexpr ColorRef kCommentColor = 0x009600;

    LineColors ColorLine(std::string_view text) const override;
};

}  // namespace kestrune
