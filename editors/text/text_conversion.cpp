#include "editors/text/text_conversion.h"

#include <algorithm>
#include <utility>

#include "editors/text/character_codes.h"

namespace kestrune {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::uint8_t kFirstExtensionLead = 0xF0;

bool IsKnown(TextCode code) {
    return code >= TextCode::Ascii && code <= TextCode::Utf8;
}

BytePair PairAt(ByteView bytes) {
    return {bytes[0], bytes[1]};
}

/// Code page 932 keeps further kanji, such as 髙, behind the usual lead bytes.
bool IsExtension(std::string_view pair) {
    return pair.size() == 2 && static_cast<std::uint8_t>(pair[0]) >= kFirstExtensionLead && !SjisToUtf8(pair).empty();
}

/// What the first `Length` bytes of some data are; a length of 0 when they are not text.
struct Piece {
    std::size_t Length = 0;
    PieceKind Kind = PieceKind::Character;
    std::string Text;
};

Piece Character(std::size_t length, std::string_view text) {
    return {length, PieceKind::Character, std::string(text)};
}

Piece NoCharacter(std::size_t length) {
    return {length, PieceKind::Bytes};
}

/// One printable character of code page 932, which a text box shows as one character of its own.
bool IsShownCharacter(std::string_view text) {
    if (text.size() == 1) {
        return IsPrintable(text[0]) || SjisByteClass(text[0]) == ByteClass::Kana;
    }
    return text.size() == 2 && (SjisByteClass(text[0]) == ByteClass::Lead || IsExtension(text)) &&
           !SjisToUtf8(text).empty();
}

/// The pair as a character when it is one, and otherwise as bytes.
Piece PairOrBytes(std::string_view sjis) {
    return IsShownCharacter(sjis) ? Character(2, sjis) : NoCharacter(2);
}

Piece ReadAscii(ByteView rest) {
    if (IsPrintable(rest[0]) || rest[0] == '\t') {
        return Character(1, AsText(rest.first(1)));
    }
    if (rest[0] == '\n') {
        return {1, PieceKind::LineEnd, std::string(kCrLf)};
    }
    return AsText(rest).starts_with(kCrLf) ? Piece{2, PieceKind::LineEnd, std::string(kCrLf)} : Piece{};
}

// A pair or a sequence takes only the bytes that can stand in it, so that a byte which cannot, such as a CR or a
// letter after a checksum that looks like a lead byte, is read as what it is. A piece of length 0 is one that the
// reading may stop at: a byte that is no text, or a character that the end of the data cuts short.

/// Code page 932 keeps further characters, such as 髙, behind the lead bytes from 0xF0 on.
constexpr bool IsSjisLead(std::uint8_t byte) {
    return SjisByteClass(byte) == ByteClass::Lead || (byte >= kFirstExtensionLead && byte <= 0xFC);
}

constexpr bool IsSjisTrail(std::uint8_t byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

constexpr bool IsEucSecond(std::uint8_t byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

constexpr bool IsJisByte(std::uint8_t byte) {
    return byte >= 0x21 && byte <= 0x7E;
}

constexpr int kUtf8Continuation = 1;

Piece ReadShiftJis(ByteView rest) {
    if (IsSjisLead(rest[0])) {
        if (rest.size() < 2) {
            return {};
        }
        return IsSjisTrail(rest[1]) ? PairOrBytes(AsText(rest.first(2))) : NoCharacter(1);
    }
    return SjisByteClass(rest[0]) == ByteClass::Kana ? Character(1, AsText(rest.first(1))) : ReadAscii(rest);
}

Piece ReadJis(ByteView rest, bool& inRun) {
    if (AsText(rest).starts_with(inRun ? kJisRunEnd : kJisRunStart)) {
        inRun = !inRun;
        return {kJisEscapeLength, PieceKind::Escape};
    }
    if (!inRun) {
        return ReadAscii(rest);
    }
    if (rest.size() < 2) {
        return {};
    }
    const bool isPair = IsJisByte(rest[0]) && IsJisByte(rest[1]);
    return isPair ? PairOrBytes(JisToSjis(PairAt(rest)).Text()) : NoCharacter(1);
}

Piece ReadEuc(ByteView rest) {
    const ByteClass kind = EucByteClass(rest[0]);
    if (kind < ByteClass::Kana) {
        return ReadAscii(rest);
    }
    if (rest.size() < 2) {
        return {};
    }
    if (!IsEucSecond(rest[1])) {
        return NoCharacter(1);
    }
    if (kind == ByteClass::Lead) {
        return PairOrBytes(EucToSjis(PairAt(rest)).Text());
    }
    // The half-width katakana has the same byte in Shift-JIS; what follows the prefix may be no katakana at all.
    const std::string_view kana = AsText(rest.subspan(1, 1));
    return SjisByteClass(kana[0]) == ByteClass::Kana ? Character(2, kana) : NoCharacter(2);
}

Piece ReadUtf8(ByteView rest) {
    const int length = Utf8SeqLen(rest[0]);
    if (length < kUtf8Continuation) {
        return ReadAscii(rest);
    }
    if (length == kUtf8Continuation) {
        return {};
    }
    std::size_t taken = 1;
    while (std::cmp_less(taken, length) && taken < rest.size() && Utf8SeqLen(rest[taken]) == kUtf8Continuation) {
        ++taken;
    }
    if (std::cmp_less(taken, length)) {
        return taken < rest.size() ? NoCharacter(taken) : Piece{};
    }
    // What cannot be converted comes back as '?', which no sequence of several bytes is.
    const std::string character = Utf8ToSjis(rest.first(taken));
    return character != "?" && IsShownCharacter(character) ? Character(taken, character) : NoCharacter(taken);
}

Piece ReadPiece(ByteView rest, TextCode code, bool& inJisRun) {
    switch (code) {
        case TextCode::ShiftJis:
            return ReadShiftJis(rest);
        case TextCode::Jis:
            return ReadJis(rest, inJisRun);
        case TextCode::Euc:
            return ReadEuc(rest);
        case TextCode::Utf8:
            return ReadUtf8(rest);
        default:
            return ReadAscii(rest);
    }
}

// A byte that the reading cannot take where it meets it stops the reading only where a reading by lengths alone stops
// too, so that a stray byte inside a pair never makes the data unreadable; before that point it shows as braille. The
// reading by lengths takes a lead byte with the byte after it, a UTF-8 start byte with as many bytes as its bits say,
// and a JIS run two bytes at a time, whatever those bytes are. It counts each line end as CR LF or as LF, whichever
// takes it further, so that the line end chosen at an apply never makes the data unreadable.

/// How many bytes the first byte of `rest` claims, or 0 when it claims none and is no text by itself.
std::size_t ClaimedLength(ByteView rest, TextCode code, bool& inJisRun) {
    const auto pairOrStop = [&] { return rest.size() >= 2 ? std::size_t{2} : 0; };
    switch (code) {
        case TextCode::ShiftJis:
            if (IsSjisLead(rest[0])) {
                return pairOrStop();
            }
            return SjisByteClass(rest[0]) == ByteClass::Kana ? 1 : ReadAscii(rest).Length;
        case TextCode::Jis:
            if (AsText(rest).starts_with(inJisRun ? kJisRunEnd : kJisRunStart)) {
                inJisRun = !inJisRun;
                return kJisEscapeLength;
            }
            return inJisRun ? pairOrStop() : ReadAscii(rest).Length;
        case TextCode::Euc:
            return EucByteClass(rest[0]) >= ByteClass::Kana ? pairOrStop() : ReadAscii(rest).Length;
        case TextCode::Utf8: {
            const int length = Utf8SeqLen(rest[0]);
            if (length < kUtf8Continuation) {
                return ReadAscii(rest).Length;
            }
            return length > kUtf8Continuation && std::cmp_less_equal(length, rest.size()) ? length : 0;
        }
        default:
            return ReadAscii(rest).Length;
    }
}

/// Where the reading by lengths stops: at the first byte that no byte before it claims and that is no text by itself.
std::size_t FirstUnclaimed(ByteView data, TextCode code) {
    bool inJisRun = false;
    std::size_t offset = 0;
    while (offset < data.size()) {
        const std::size_t length = ClaimedLength(data.subspan(offset), code, inJisRun);
        if (length == 0) {
            break;
        }
        offset += length;
    }
    return offset;
}

/// The same for the data with each of the line ends among `pieces` written as `lineEnd`, as an offset in `data`.
std::size_t FirstUnclaimedWith(ByteView data, const std::vector<TextPiece>& pieces, TextCode code,
                               std::string_view lineEnd) {
    struct LineEnd {
        std::size_t Rewritten;  ///< Where it ends in the rewritten data.
        std::size_t InData;     ///< Where it ends in `data`.
    };
    std::string rewritten;
    std::vector<LineEnd> ends;
    std::size_t copied = 0;
    for (const TextPiece& piece : pieces) {
        if (piece.Kind == PieceKind::LineEnd) {
            rewritten += AsText(data.subspan(copied, piece.Offset - copied));
            // A CR that no pair took, right before it, would make a LF a line end of its own.
            const bool joins = rewritten.ends_with('\r') && lineEnd.starts_with('\n');
            rewritten += joins ? AsText(data.subspan(piece.Offset, piece.Length)) : lineEnd;
            copied = piece.Offset + piece.Length;
            ends.push_back({rewritten.size(), copied});
        }
    }
    rewritten += AsText(data.subspan(copied));
    const std::size_t stop = FirstUnclaimed(AsBytes(rewritten), code);
    const auto after = std::ranges::upper_bound(ends, stop, {}, &LineEnd::Rewritten);
    return after == ends.begin() ? stop : stop - std::prev(after)->Rewritten + std::prev(after)->InData;
}

/// The Shift-JIS character that a text begins with.
std::string_view FirstCharacter(std::string_view text, TextCode code) {
    const std::string_view pair = text.substr(0, 2);
    const bool isPair = code != TextCode::Ascii && (SjisByteClass(text[0]) == ByteClass::Lead || IsExtension(pair));
    return isPair ? pair : text.substr(0, 1);
}

/// JIS and EUC have no row for an extension's own bytes, so an extension is written as its twin there; one without a
/// twin gives nothing, and keeps its bytes.
std::optional<std::string_view> WritableForm(std::string_view character, TextCode code) {
    const bool hasRows = code == TextCode::Jis || code == TextCode::Euc;
    return hasRows && IsExtension(character) ? TwinInJisRows(character) : character;
}

bool IsJapanese(std::string_view character) {
    return character.size() == 2 || SjisByteClass(character[0]) == ByteClass::Kana;
}

std::string Encode(std::string_view character, TextCode code) {
    if (!IsJapanese(character)) {
        return std::string(character);
    }
    const ByteView bytes = AsBytes(character);
    const bool isPair = bytes.size() == 2;
    switch (code) {
        case TextCode::Jis:
            return (isPair ? SjisToJis(PairAt(bytes)) : HalfKanaToJis(bytes[0])).Text();
        case TextCode::Euc:
            return (isPair ? SjisToEuc(PairAt(bytes)) : BytePair{kEucKanaPrefix, bytes[0]}).Text();
        case TextCode::Utf8:
            return SjisToUtf8(character);
        default:
            return std::string(character);
    }
}

}  // namespace

DecodedText DataToText(ByteView data, TextCode code) {
    DecodedText result;
    if (!IsKnown(code)) {
        return result;
    }
    std::vector<std::size_t> strays;  ///< Bytes that the reading could not take.
    bool inJisRun = false;
    for (std::size_t offset = 0; offset < data.size();) {
        const bool runBefore = inJisRun;
        Piece piece = ReadPiece(data.subspan(offset), code, inJisRun);
        if (piece.Length == 0) {
            strays.push_back(offset);
            piece = NoCharacter(1);
        }
        result.Text += piece.Text;
        result.Pieces.push_back({offset, static_cast<std::uint8_t>(piece.Length),
                                 static_cast<std::uint8_t>(piece.Text.size()), piece.Kind, runBefore});
        offset += piece.Length;
    }
    if (strays.empty()) {
        return result;
    }
    std::size_t claimed = FirstUnclaimed(data, code);
    for (const std::string_view lineEnd : {kCrLf, std::string_view("\n")}) {
        claimed = std::max(claimed, FirstUnclaimedWith(data, result.Pieces, code, lineEnd));
    }
    if (const auto stop = std::ranges::lower_bound(strays, claimed); stop != strays.end()) {
        result.ErrorOffset = *stop;
        const auto cut = std::ranges::lower_bound(result.Pieces, *stop, {}, &TextPiece::Offset);
        std::size_t textLength = 0;
        for (auto piece = result.Pieces.begin(); piece != cut; ++piece) {
            textLength += piece->TextLength;
        }
        result.Pieces.erase(cut, result.Pieces.end());
        result.Text.resize(textLength);
    }
    return result;
}

Bytes TextToData(std::string_view text, TextCode code, std::string_view lineEnd) {
    DataWriter writer(code, lineEnd);
    writer.Text(TextUpToNul(AsBytes(text)));
    return writer.Finish();
}

DataWriter::DataWriter(TextCode code, std::string_view lineEnd) : code_(code), lineEnd_(lineEnd) {}

void DataWriter::SetJisRun(bool open) {
    if (code_ == TextCode::Jis && open != inJisRun_) {
        data_ += open ? kJisRunStart : kJisRunEnd;
        inJisRun_ = open;
    }
}

void DataWriter::Text(std::string_view text) {
    while (IsKnown(code_) && !text.empty()) {
        if (text.starts_with(kCrLf)) {
            SetJisRun(false);
            data_ += lineEnd_;
            text.remove_prefix(kCrLf.size());
            continue;
        }
        const std::string_view character = FirstCharacter(text, code_);
        if (const std::optional<std::string_view> written = WritableForm(character, code_)) {
            SetJisRun(IsJapanese(*written));
            data_ += Encode(*written, code_);
        } else {
            Raw(AsBytes(character));
        }
        text.remove_prefix(character.size());
    }
}

void DataWriter::Raw(ByteView bytes) {
    if (IsKnown(code_)) {
        SetJisRun(false);
        data_ += AsText(bytes);
    }
}

void DataWriter::Kept(ByteView bytes, bool runBefore, bool runAfter) {
    if (IsKnown(code_)) {
        SetJisRun(runBefore);
        data_ += AsText(bytes);
        inJisRun_ = runAfter;
    }
}

Bytes DataWriter::Finish(bool keepRunOpen) {
    if (!keepRunOpen) {
        SetJisRun(false);
    }
    return CopyBytes(data_);
}

Bytes ComposedToData(std::string_view character, TextCode code) {
    const std::optional<std::string_view> written = WritableForm(character, code);
    if (!written) {
        return CopyBytes(character);
    }
    if (written->empty() || (code == TextCode::Jis && written->size() == 1)) {
        return {};
    }
    return CopyBytes(TextUpToNul(AsBytes(Encode(*written, code))));
}

}  // namespace kestrune
