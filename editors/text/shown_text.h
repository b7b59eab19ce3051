#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QString>

#include "editors/text/text_conversion.h"

namespace kestrune {

/// The text that text entry shows for some data, and which of its characters the user has edited since, so that the
/// way back writes what was left alone as the bytes it came from and converts only the rest. Each byte that stands
/// for no character shows as the braille pattern of its bits, or outside a JIS run as its letter when it is
/// printable. Only such a pattern from the data is its byte again, also when the box moved it about: one typed or
/// pasted from elsewhere is text, and becomes '?' as every character does that code page 932 lacks. Used on the
/// window's thread.
class ShownText {
public:
    ShownText(Bytes data, TextCode code);

    TextCode Code() const { return code_; }
    std::optional<std::size_t> ErrorOffset() const { return decoded_.ErrorOffset; }

    /// The text before any edit, with LF line ends.
    const QString& Text() const { return shown_; }

    /// Follows an edit of the text: from `position` on, `added` replaces what was there, and the text is then `length`
    /// long. What `added` repeats of the text that it replaces keeps its origin, and so does what it puts back just
    /// where the last removal that is still away took it from, as an undo does.
    void Replace(qsizetype position, QStringView added, qsizetype length);

    /// The data for the edited `text`, with `lineEnd` for every line end. In the code that the text was read in, every
    /// other piece that was left alone keeps its bytes; in any other code all of it is converted, and only the bytes
    /// that stand for no character stay as they were.
    Bytes ToData(const QString& text, TextCode code, std::string_view lineEnd) const;

    /// Where each character of the edited text from `from` to `to` was in the text before any edit, or -1 for one
    /// that was typed. A piece that the box cuts or copies carries these, so that pasting it back into the same text
    /// gives its own bytes again.
    std::vector<qsizetype> OriginsOf(qsizetype from, qsizetype to) const;

    /// Takes the characters of the edited text from `position` on, which show `text`, as coming from `origins`. A
    /// character that is not the one shown at its origin, or whose origin is -1 or out of range, counts as typed.
    void Adopt(qsizetype position, QStringView text, std::span<const qsizetype> origins);

private:
    Bytes data_;
    TextCode code_;
    DecodedText decoded_;
    QString shown_;
    /// For each character of the edited text, where in `shown_` it was, or `kTyped`.
    std::vector<qsizetype> origins_;

    struct Removal {
        qsizetype Position = 0;
        std::vector<qsizetype> Origins;
    };
    /// What the edits took away, newest last, for as long as nothing puts it back.
    std::vector<Removal> removals_;
};

}  // namespace kestrune
