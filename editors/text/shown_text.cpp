#include "editors/text/shown_text.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr qsizetype kTyped = -1;
constexpr char16_t kFirstBraille = 0x2800;
constexpr std::string_view kCrLf = "\r\n";

/// How many characters of the text a piece shows.
qsizetype UnitsOf(const TextPiece& piece) {
    switch (piece.Kind) {
        case PieceKind::Bytes:
            return piece.Length;
        case PieceKind::Escape:
            return 0;
        default:
            return 1;
    }
}

/// Inside a JIS run every byte belongs to a pair, so none of them shows as the ASCII character of its value.
void AppendBytes(QString& text, ByteView bytes, bool inJisRun) {
    for (const std::uint8_t byte : bytes) {
        text += IsPrintable(byte) && !inJisRun ? QChar(byte) : QChar(static_cast<char16_t>(kFirstBraille + byte));
    }
}

/// Whether the character is the one that the text showed at `origin`, which a box may hold as a paragraph or line
/// separator where the text has a line end.
bool Shows(const QString& text, qsizetype origin, QChar character) {
    const QChar shown = text[origin];
    return character == shown ||
           (shown == '\n' && (character == QChar::ParagraphSeparator || character == QChar::LineSeparator));
}

}  // namespace

ShownText::ShownText(Bytes data, TextCode code)
    : data_(std::move(data)), code_(code), decoded_(DataToText(data_, code)) {
    // Characters in a row become Qt's in one conversion, which costs far less than one for each.
    std::string characters;
    std::size_t textOffset = 0;
    const auto flush = [&] {
        shown_ += ToQString(characters);
        characters.clear();
    };
    for (const TextPiece& piece : decoded_.Pieces) {
        if (piece.Kind == PieceKind::Character) {
            characters += decoded_.Text.substr(textOffset, piece.TextLength);
        } else {
            flush();
            if (piece.Kind == PieceKind::LineEnd) {
                shown_ += '\n';
            } else if (piece.Kind == PieceKind::Bytes) {
                AppendBytes(shown_, ByteView(data_).subspan(piece.Offset, piece.Length), piece.InJisRun);
            }
        }
        textOffset += piece.TextLength;
    }
    flush();
    origins_.resize(shown_.size());
    std::iota(origins_.begin(), origins_.end(), 0);
}

void ShownText::Replace(qsizetype position, QStringView added, qsizetype length) {
    const auto oldLength = std::ssize(origins_);
    position = std::clamp<qsizetype>(position, 0, oldLength);
    const qsizetype removed = std::clamp<qsizetype>(oldLength + added.size() - length, 0, oldLength - position);
    const auto shows = [&](qsizetype origin, QChar character) { return Shows(shown_, origin, character); };
    const auto sameAs = [&](qsizetype at, qsizetype addedAt) {
        return origins_[at] != kTyped && shows(origins_[at], added[addedAt]);
    };
    qsizetype front = 0;
    while (front < removed && front < added.size() && sameAs(position + front, front)) {
        ++front;
    }
    qsizetype back = 0;
    while (back < removed - front && back < added.size() - front &&
           sameAs(position + removed - 1 - back, added.size() - 1 - back)) {
        ++back;
    }
    position += front;
    added = added.sliced(front, added.size() - front - back);
    const auto first = origins_.begin() + position;
    const auto last = first + (removed - front - back);

    // Undoing a removal puts the same characters back where they were, and so does a retyping of them.
    std::vector<qsizetype> restored(added.size(), kTyped);
    if (!removals_.empty() && removals_.back().Position == position &&
        std::ssize(removals_.back().Origins) == added.size() &&
        std::ranges::equal(removals_.back().Origins, added, [&](qsizetype origin, QChar character) {
            return origin == kTyped || shows(origin, character);
        })) {
        restored = std::move(removals_.back().Origins);
        removals_.pop_back();
    }
    if (std::any_of(first, last, [](qsizetype origin) { return origin != kTyped; })) {
        removals_.push_back({position, {first, last}});
    }
    origins_.insert(origins_.erase(first, last), restored.begin(), restored.end());
}

std::vector<qsizetype> ShownText::OriginsOf(qsizetype from, qsizetype to) const {
    const auto length = std::ssize(origins_);
    from = std::clamp<qsizetype>(from, 0, length);
    to = std::clamp<qsizetype>(to, from, length);
    return {origins_.begin() + from, origins_.begin() + to};
}

void ShownText::Adopt(qsizetype position, QStringView text, std::span<const qsizetype> origins) {
    const auto count = std::ssize(origins);
    if (position < 0 || count != text.size() || position + count > std::ssize(origins_)) {
        return;
    }
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype origin = origins[k];
        const bool known = origin >= 0 && origin < shown_.size() && Shows(shown_, origin, text[k]);
        origins_[position + k] = known ? origin : kTyped;
    }
}

Bytes ShownText::ToData(const QString& text, TextCode code, std::string_view lineEnd) const {
    const bool keep = code == code_;
    const bool followed = text.size() == std::ssize(origins_);
    const std::vector<TextPiece>& pieces = decoded_.Pieces;
    DataWriter writer(code, lineEnd);

    // The next piece of the data whose escape sequences may still be written as they were, which they may while
    // nothing stands between it and the last piece written whole.
    std::size_t next = 0;
    bool adjacent = true;
    const auto onlyEscapesUpTo = [&](std::size_t end) {
        return adjacent && next <= end &&
               std::all_of(pieces.begin() + static_cast<std::ptrdiff_t>(next),
                           pieces.begin() + static_cast<std::ptrdiff_t>(end),
                           [](const TextPiece& piece) { return piece.Kind == PieceKind::Escape; });
    };
    // A line end is always the one chosen, so that no apply leaves the data with two kinds of them.
    const auto keepPiece = [&](const TextPiece& piece) {
        const ByteView bytes = ByteView(data_).subspan(piece.Offset, piece.Length);
        if (piece.Kind == PieceKind::LineEnd) {
            writer.Text(kCrLf);
        } else {
            writer.Kept(bytes, piece.InJisRun, piece.Kind == PieceKind::Escape ? !piece.InJisRun : piece.InJisRun);
        }
    };
    // What was typed or pasted is text, whatever it looks like: a braille pattern among it is no byte.
    QString edited;
    const auto writeEdited = [&] {
        if (!edited.isEmpty()) {
            writer.Text(FromTextBox(edited));
            edited.clear();
            adjacent = false;
        }
    };

    std::size_t piece = 0;
    qsizetype firstUnit = 0;
    std::size_t textOffset = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype origin = followed ? origins_[i] : kTyped;
        if (origin == kTyped) {
            edited += text[i++];
            continue;
        }
        // A piece moved about in the box can come before what stood ahead of it.
        if (origin < firstUnit) {
            piece = 0;
            firstUnit = 0;
            textOffset = 0;
        }
        while (piece < pieces.size() && firstUnit + UnitsOf(pieces[piece]) <= origin) {
            firstUnit += UnitsOf(pieces[piece]);
            textOffset += pieces[piece].TextLength;
            ++piece;
        }
        if (piece == pieces.size()) {
            edited += text[i++];
            continue;
        }
        const TextPiece& current = pieces[piece];
        const qsizetype units = UnitsOf(current);
        bool whole = origin == firstUnit && i + units <= text.size();
        for (qsizetype k = 1; whole && k < units; ++k) {
            whole = origins_[i + k] == origin + k;
        }
        writeEdited();
        if (!whole) {
            // What is left of bytes that stand for no character is still those bytes, each for itself.
            writer.Raw(ByteView(data_).subspan(current.Offset + static_cast<std::size_t>(origin - firstUnit), 1));
            adjacent = false;
            ++i;
            continue;
        }
        if (keep) {
            if (onlyEscapesUpTo(piece)) {
                std::for_each(pieces.begin() + static_cast<std::ptrdiff_t>(next),
                              pieces.begin() + static_cast<std::ptrdiff_t>(piece), keepPiece);
            }
            keepPiece(current);
            next = piece + 1;
            adjacent = true;
        } else if (current.Kind == PieceKind::Bytes) {
            writer.Raw(ByteView(data_).subspan(current.Offset, current.Length));
            adjacent = false;
        } else {
            writer.Text(current.Kind == PieceKind::LineEnd
                            ? kCrLf
                            : std::string_view(decoded_.Text).substr(textOffset, current.TextLength));
            adjacent = false;
        }
        i += units;
    }
    writeEdited();
    const bool keepsItsEnd = keep && onlyEscapesUpTo(pieces.size());
    if (keepsItsEnd) {
        std::for_each(pieces.begin() + static_cast<std::ptrdiff_t>(next), pieces.end(), keepPiece);
    }
    return writer.Finish(keepsItsEnd);
}

}  // namespace kestrune
