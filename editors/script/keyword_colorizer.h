#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/color_ref.h"
#include "platform/os/files.h"

namespace kestrune {

/// One colour for each byte of a line.
using LineColors = std::vector<ColorRef>;

/// Colours the words of three keyword sets, a line at a time; the first set that holds a word wins.
/// A line keeps the colours that it was given, so fill the sets before an editor uses them.
class CKeywordColorizer {
public:
    using KeywordSet = std::set<std::string, std::less<>>;

    static constexpr ColorRef kPlainColor = 0x000000;
    static constexpr ColorRef kKeyword1Color = 0xC80000;
    static constexpr ColorRef kKeyword2Color = 0x000080;
    static constexpr ColorRef kKeyword3Color = 0xFF00FF;

    virtual ~CKeywordColorizer() = default;

    virtual LineColors ColorLine(std::string_view text) const;

    /// Adds the words of a text file to the first set. A file that cannot be read adds nothing.
    void LoadKeywordFile(const Path& path);

    bool IsKeyword1(std::string_view word) const { return Keywords1.contains(word); }
    bool IsKeyword2(std::string_view word) const { return Keywords2.contains(word); }
    bool IsKeyword3(std::string_view word) const { return Keywords3.contains(word); }

    KeywordSet Keywords1;
    KeywordSet Keywords2;
    KeywordSet Keywords3;

private:
    ColorRef WordColor(std::string_view word) const;
};

}  // namespace kestrune
