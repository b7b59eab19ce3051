#pragma once

#include <algorithm>
#include <compare>

namespace kestrune {

/// A place between two bytes of a script.
struct TextPosition {
    int Line = 0;
    int Column = 0;

    auto operator<=>(const TextPosition&) const = default;  // NOLINT(modernize-use-nullptr): it mistakes the implied 0.
};

/// The bytes between the anchor and the caret, whichever comes first.
struct TextSelection {
    TextPosition Anchor;
    TextPosition Caret;

    bool operator==(const TextSelection&) const = default;

    bool IsEmpty() const { return Anchor == Caret; }
    TextPosition Start() const { return std::min(Anchor, Caret); }
    TextPosition End() const { return std::max(Anchor, Caret); }
    bool IsSelected(TextPosition byte) const { return Start() <= byte && byte < End(); }
};

}  // namespace kestrune
