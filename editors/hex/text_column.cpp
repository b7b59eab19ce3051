/*
 * Turns bytes into text cells by finding a place at or before the wanted range where a character
 * is known to begin, and reading forward from there. `Locate` searches backwards block by block,
 * falls back on an anchor remembered for the block, and then advances to the target, filling in
 * anchors for the blocks it crosses. `Decode` reads characters from that point and spreads their
 * text over the cells. The anchors hold for one code and one state of the data, so `Decode` drops
 * them when the code changes and `ForgetFrom` has to follow an edit before the next decoding.
 */
#include "editors/hex/text_column.h"

#include <cstring>

#include "editors/text/character_codes.h"

namespace kestrune {
namespace {

using Anchor = TextColumn::Anchor;

constexpr ByteIndex kBlockSize = 4096;
constexpr auto kLongestCharacter = static_cast<ByteIndex>(kLongestUtf8Sequence);

// The comparison for EUC relies on the order of `ByteClass`: there a kana prefix takes a second
// byte too, whereas a Shift-JIS kana is complete in one.
bool BeginsPair(std::uint8_t byte, TextCode code) {
    return code == TextCode::Euc ? EucByteClass(byte) >= ByteClass::Kana : SjisByteClass(byte) == ByteClass::Lead;
}

// `index` may be negative, because `ReadJis` looks back from the first bytes of the data. An
// escape cut short by the end of the data does not match.
bool HasAt(ByteView data, ByteIndex index, std::string_view escape) {
    return index >= 0 && AsText(data.subspan(index)).starts_with(escape);
}

/// A sequence that the end of the data cuts short is so many stray bytes.
ByteIndex Utf8Length(ByteView data, ByteIndex index) {
    const int claimed = Utf8SeqLen(data[index]);
    return claimed >= 2 && index + claimed <= std::ssize(data) ? claimed : 1;
}

// Each hit becomes the new end of the range, so the next search covers just the bytes before it.
// The escape itself is compared against the whole data, and so is found even if it runs over the
// end of the range.
std::optional<Anchor> FindJisAnchor(ByteView data, ByteRange range) {
    while (const void* escape = memrchr(data.data() + range.Begin, kJisRunStart[0], range.Length())) {
        range.End = static_cast<const std::uint8_t*>(escape) - data.data();
        if (HasAt(data, range.End, kJisRunStart) || HasAt(data, range.End, kJisRunEnd)) {
            return Anchor{range.End};
        }
    }
    return std::nullopt;
}

// Judges by lead bytes alone, as `Utf8Length` does. A byte two places back that claims three bytes
// may cover `index`; one that claims two cannot.
bool NoUtf8SequenceCanCover(ByteView data, ByteIndex index) {
    for (ByteIndex distance = 1; distance < kLongestCharacter && distance <= index; ++distance) {
        if (Utf8SeqLen(data[index - distance]) > distance) {
            return false;
        }
    }
    return true;
}

/// The last place at which the bytes of `range` show, by themselves, that a character begins.
std::optional<Anchor> FindAnchor(ByteView data, TextCode code, ByteRange range) {
    if (code == TextCode::Jis) {
        return FindJisAnchor(data, range);
    }
    // The end of the range is a candidate and its beginning is not, since the test looks at the
    // byte before. The beginning of a block is therefore tested as the end of the block before it.
    for (ByteIndex index = range.End; index > range.Begin; --index) {
        // A byte that cannot begin a pair ends its character, whether it stands alone or is a
        // second byte, so the next byte begins a new one.
        if (code == TextCode::Utf8 ? NoUtf8SequenceCanCover(data, index) : !BeginsPair(data[index - 1], code)) {
            return Anchor{index};
        }
    }
    return std::nullopt;
}

/// Goes on to the character that covers `target`, across bytes in which `FindAnchor` found nothing.
Anchor Advance(ByteView data, TextCode code, Anchor from, ByteIndex target) {
    if (code == TextCode::Utf8) {
        while (from.Index < target && from.Index + Utf8Length(data, from.Index) <= target) {
            from.Index += Utf8Length(data, from.Index);
        }
        return from;
    }
    if (code == TextCode::Jis && !from.InJisRun) {
        const auto runStart = from.Index + static_cast<ByteIndex>(kJisEscapeLength);
        // Without a start escape here, the bytes up to `target` are single characters, because the
        // search found no later escape.
        if (!HasAt(data, from.Index, kJisRunStart)) {
            return {target};
        }
        // The target lies within the escape. Staying in front of it lets a later `Advance` from
        // this anchor still see that a run begins.
        if (runStart > target) {
            return from;
        }
        from = {runStart, true};
    }
    // The bytes in between form pairs: those of a JIS run by definition, those of the other codes
    // because each could begin one. From 10 to a target of 15, the character begins at 14.
    return {target - (target - from.Index) % 2, from.InJisRun};
}

// `Length` counts the bytes read and `Text` holds what is shown for them, so the two sizes can
// differ. Three UTF-8 bytes with a text of two leave their third cell empty.
struct Character {
    ByteIndex Length;
    std::string Text;
};

Character Single(std::uint8_t byte, bool shown) {
    return {1, std::string(1, shown ? static_cast<char>(byte) : '.')};
}

// Keeps `at.InJisRun` up to date but leaves `at.Index` to the caller.
Character ReadJis(ByteView data, Anchor& at) {
    const std::uint8_t byte = data[at.Index];
    if (at.InJisRun && !HasAt(data, at.Index, kJisRunEnd)) {
        const bool hasSecond = at.Index + 1 < std::ssize(data);
        return hasSecond ? Character{2, JisToSjis({byte, data[at.Index + 1]}).Text()} : Single(byte, false);
    }
    // The run begins once the last byte of a start escape has been read. The bytes of an escape
    // are themselves read one by one.
    at.InJisRun = HasAt(data, at.Index + 1 - static_cast<ByteIndex>(kJisEscapeLength), kJisRunStart);
    return Single(byte, IsPrintable(byte));
}

Character ReadCharacter(ByteView data, TextCode code, Anchor& at) {
    const ByteView rest = data.subspan(at.Index);
    const std::uint8_t byte = rest[0];
    const bool isPair = rest.size() >= 2 && BeginsPair(byte, code);
    switch (code) {
        case TextCode::ShiftJis:
            return isPair ? Character{2, BytePair{byte, rest[1]}.Text()}
                          : Single(byte, IsPrintable(byte) || SjisByteClass(byte) == ByteClass::Kana);
        case TextCode::Jis:
            return ReadJis(data, at);
        case TextCode::Euc:
            if (isPair) {
                // A half-width kana is one byte in Shift-JIS, so a space fills the second place.
                return {2, (byte == kEucKanaPrefix ? BytePair{rest[1], ' '} : EucToSjis({byte, rest[1]})).Text()};
            }
            break;
        case TextCode::Utf8:
            if (const ByteIndex length = Utf8Length(data, at.Index); length > 1) {
                return {length, Utf8ToSjis(rest.first(length)).substr(0, 2)};
            }
            break;
        default:
            break;
    }
    return Single(byte, IsPrintable(byte));
}

}  // namespace

std::vector<TextCell> TextColumn::Decode(ByteView data, TextCode code, ByteRange range) {
    if (code != code_) {
        code_ = code;
        blockAnchors_.clear();
    }
    if (range.IsEmpty()) {
        return {};
    }

    std::vector<TextCell> cells(range.Length());
    for (Anchor at = Locate(data, range.Begin); at.Index < range.End;) {
        const Character character = ReadCharacter(data, code, at);
        for (ByteIndex half = 0; half < std::ssize(character.Text); ++half) {
            // The first character may begin before the range and the last may end after it. If a
            // pair begins at 10 and the range at 11, just its right half gets a cell.
            if (range.Contains(at.Index + half)) {
                cells[at.Index + half - range.Begin] = {character.Text, half == 1};
            }
        }
        at.Index += character.Length;
    }
    return cells;
}

void TextColumn::ForgetFrom(ByteIndex firstChanged) {
    // An anchor also depends on the few bytes after it, which complete its character.
    const ByteIndex intactBlocks = std::max<ByteIndex>(firstChanged - kLongestCharacter, 0) / kBlockSize;
    // A change at 10000 keeps the anchors of blocks 0 to 2, the last of which begins at 8192. The
    // inner minimum keeps the list from growing here.
    blockAnchors_.resize(std::min<ByteIndex>(intactBlocks + 1, std::ssize(blockAnchors_)));
}

void TextColumn::Survey(ByteView data) {
    blockAnchors_.clear();
    if (!data.empty()) {
        // The result is dropped; what counts are the anchors that the search leaves behind.
        Locate(data, std::ssize(data) - 1);
    }
}

TextColumn::Anchor TextColumn::Locate(ByteView data, ByteIndex index) {
    // Relies on the order of `TextCode`: outside this span a character is one byte, and no anchors
    // are needed.
    if (code_ <= TextCode::Ascii || code_ > TextCode::Utf8) {
        return {index};
    }
    const ByteIndex lastBlock = index / kBlockSize;
    blockAnchors_.resize(std::max<ByteIndex>(lastBlock + 1, std::ssize(blockAnchors_)));
    // The data begins with a character, outside any JIS run. This entry also ends the search
    // below, which could otherwise run past block 0.
    blockAnchors_[0] = Anchor{};

    ByteIndex block = lastBlock + 1;
    std::optional<Anchor> found;
    while (!found) {
        --block;
        // The first range stops at `index`, so that no anchor after the target is taken.
        found = FindAnchor(data, code_, {block * kBlockSize, std::min((block + 1) * kBlockSize, index)});
        if (!found) {
            found = blockAnchors_[block];
        }
    }

    Anchor anchor = *found;
    // Fills in the blocks between the find and the target. If block 0 supplied the anchor for
    // index 10000, blocks 1 and 2 get theirs now, and the next search from block 2 need go no
    // further back.
    while (++block <= lastBlock) {
        anchor = Advance(data, code_, anchor, block * kBlockSize);
        blockAnchors_[block] = anchor;
    }
    return Advance(data, code_, anchor, index);
}

}  // namespace kestrune
