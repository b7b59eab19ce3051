/*
 * Cuts a line into runs of word bytes, looks up each run as a whole in the keyword sets and gives
 * all its bytes the one colour. Bytes between the runs stay plain.
 */
#include "editors/script/keyword_colorizer.h"

#include <algorithm>

#include "editors/script/sjis_text.h"

namespace kestrune {

LineColors CKeywordColorizer::ColorLine(std::string_view text) const {
    LineColors colors(text.size(), kPlainColor);
    for (auto end = text.begin(); end != text.end();) {
        // After the last word both ends meet at the end of the text, so nothing is filled and the
        // loop stops.
        const auto start = std::find_if(end, text.end(), IsWordByte);
        end = std::find_if_not(start, text.end(), IsWordByte);
        std::fill_n(colors.begin() + (start - text.begin()), end - start, WordColor({start, end}));
    }
    return colors;
}

void CKeywordColorizer::LoadKeywordFile(const Path& path) {
    constexpr std::ptrdiff_t kLongestWord = 511;

    const Bytes file = ReadFileToArray(path).value_or(Bytes());
    auto start = std::ranges::find_if_not(file, IsSpaceByte);
    while (start != file.end()) {
        // A longer word is split, not dropped: 600 bytes become one word of 511 and one of 89.
        const auto end = std::find_if(start, start + std::min(kLongestWord, file.end() - start), IsSpaceByte);
        Keywords1.emplace(start, end);
        start = std::find_if_not(end, file.end(), IsSpaceByte);
    }
}

ColorRef CKeywordColorizer::WordColor(std::string_view word) const {
    if (IsKeyword1(word)) {
        return kKeyword1Color;
    }
    if (IsKeyword2(word)) {
        return kKeyword2Color;
    }
    return IsKeyword3(word) ? kKeyword3Color : kPlainColor;
}

}  // namespace kestrune
