#pragma once

#include "editors/script/color_text_buffer.h"

namespace kestrune {

// Where the caret goes from a place between two characters. A line end counts as a character and as a word.

TextPosition CharacterLeft(const CColorTextBuffer& text, TextPosition from);
TextPosition CharacterRight(const CColorTextBuffer& text, TextPosition from);

/// Over white space and then over letters and digits, or else over the one other character that is in the way.
TextPosition WordLeft(const CColorTextBuffer& text, TextPosition from);
TextPosition WordRight(const CColorTextBuffer& text, TextPosition from);

/// What a double click selects: the run between two spaces, quotes, parentheses or braces with the caret at its
/// start, or the one such delimiter that was hit.
TextSelection WordAt(const CColorTextBuffer& text, TextPosition position);

}  // namespace kestrune
