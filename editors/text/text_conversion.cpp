#include "editors/text/text_conversion.h"

#include <optional>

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

// A byte that stands for no character of code page 932 travels through the text as a character of its own, so that
// what the user leaves alone is written back as it was: the user-defined character of its number, counted from F840
// on through the last two rows of code page 932's user area. Only TextToData turns them back into bytes, and data
// that holds those rows itself is read as their bytes.
constexpr std::uint8_t kFirstRawLead = 0xF8;
constexpr std::uint8_t kLastRawLead = 0xF9;
constexpr std::uint8_t kFirstTrail = 0x40;
constexpr std::uint8_t kLastTrail = 0xFC;
constexpr std::uint8_t kDelete = 0x7F;
constexpr int kCellsInRow = 188;

std::optional<int> RawCellOf(std::string_view pair) {
    if (pair.size() != 2) {
        return std::nullopt;
    }
    const auto lead = static_cast<std::uint8_t>(pair[0]);
    const auto trail = static_cast<std::uint8_t>(pair[1]);
    if (lead < kFirstRawLead || lead > kLastRawLead || trail < kFirstTrail || trail > kLastTrail || trail == kDelete) {
        return std::nullopt;
    }
    return (lead - kFirstRawLead) * kCellsInRow + trail - kFirstTrail - (trail > kDelete ? 1 : 0);
}

std::optional<char> RawByteOf(std::string_view pair) {
    const std::optional<int> cell = RawCellOf(pair);
    return cell && *cell <= UINT8_MAX ? std::optional(static_cast<char>(*cell)) : std::nullopt;
}

/// Printable ASCII stands for itself.
std::string RawBytes(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const auto cell = static_cast<std::uint8_t>(byte);
        if (IsPrintable(cell)) {
            text += byte;
            continue;
        }
        const int trail = kFirstTrail + cell % kCellsInRow;
        text += {static_cast<char>(kFirstRawLead + cell / kCellsInRow),
                 static_cast<char>(trail >= kDelete ? trail + 1 : trail)};
    }
    return text;
}

/// The text that the first `Length` bytes stand for; a length of 0 when they are not text.
struct Piece {
    std::size_t Length = 0;
    std::string Text;
};

Piece ReadAscii(ByteView rest) {
    if (IsPrintable(rest[0]) || rest[0] == '\t') {
        return {1, std::string(AsText(rest.first(1)))};
    }
    if (rest[0] == '\n') {
        return {1, std::string(kCrLf)};
    }
    return AsText(rest).starts_with(kCrLf) ? Piece{2, std::string(kCrLf)} : Piece{};
}

Piece ReadShiftJis(ByteView rest) {
    const ByteClass kind = SjisByteClass(rest[0]);
    const std::string_view pair = AsText(rest).substr(0, 2);
    if (pair.size() == 2 && (RawCellOf(pair) || (kind == ByteClass::Lead && SjisToUtf8(pair).empty()))) {
        return {2, RawBytes(pair)};
    }
    // The extension kanji are written as they are, so they have to be read back too.
    if (pair.size() == 2 && (kind == ByteClass::Lead || IsExtension(pair))) {
        return {2, std::string(pair)};
    }
    return kind == ByteClass::Kana ? Piece{1, std::string(AsText(rest.first(1)))} : ReadAscii(rest);
}

Piece ReadJis(ByteView rest, bool& inRun) {
    if (AsText(rest).starts_with(inRun ? kJisRunEnd : kJisRunStart)) {
        inRun = !inRun;
        return {kJisEscapeLength};
    }
    if (!inRun) {
        return ReadAscii(rest);
    }
    return rest.size() >= 2 ? Piece{2, JisToSjis(PairAt(rest)).Text()} : Piece{};
}

Piece ReadEuc(ByteView rest) {
    const ByteClass kind = EucByteClass(rest[0]);
    if (kind < ByteClass::Kana || rest.size() < 2) {
        return ReadAscii(rest);
    }
    return {2, kind == ByteClass::Kana ? std::string(AsText(rest.subspan(1, 1))) : EucToSjis(PairAt(rest)).Text()};
}

Piece ReadUtf8(ByteView rest) {
    const int length = Utf8SeqLen(rest[0]);
    if (length < 2 || length > std::ssize(rest)) {
        return ReadAscii(rest);
    }
    const ByteView sequence = rest.first(length);
    const std::string character = Utf8ToSjis(sequence);
    const bool isCharacter = !character.starts_with('?') && !RawCellOf(character);
    return {sequence.size(), isCharacter ? character : RawBytes(AsText(sequence))};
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

/// The Shift-JIS character that a text begins with.
std::string_view FirstCharacter(std::string_view text, TextCode code) {
    const std::string_view pair = text.substr(0, 2);
    const bool isPair = code != TextCode::Ascii && (SjisByteClass(text[0]) == ByteClass::Lead || IsExtension(pair));
    return isPair ? pair : text.substr(0, 1);
}

/// JIS and EUC have no row for an extension's own bytes.
std::string_view WritableForm(std::string_view character, TextCode code) {
    const bool hasRows = code == TextCode::Jis || code == TextCode::Euc;
    return hasRows && IsExtension(character) ? ExtensionInJisRows(character) : character;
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
    bool inJisRun = false;
    for (std::size_t offset = 0; IsKnown(code) && offset < data.size();) {
        const Piece piece = ReadPiece(data.subspan(offset), code, inJisRun);
        if (piece.Length == 0) {
            result.ErrorOffset = offset;
            break;
        }
        result.Text += piece.Text;
        offset += piece.Length;
    }
    return result;
}

Bytes TextToData(std::string_view text, TextCode code, std::string_view lineEnd) {
    std::string data;
    bool inJisRun = false;
    const auto setJisRun = [&](bool wanted) {
        if (code == TextCode::Jis && wanted != inJisRun) {
            data += wanted ? kJisRunStart : kJisRunEnd;
            inJisRun = wanted;
        }
    };

    for (std::string_view rest = TextUpToNul(AsBytes(text)); IsKnown(code) && !rest.empty();) {
        if (rest.starts_with(kCrLf)) {
            setJisRun(false);
            data += lineEnd;
            rest.remove_prefix(kCrLf.size());
        } else if (const std::optional<char> raw = RawByteOf(rest.substr(0, 2))) {
            setJisRun(false);
            data += *raw;
            rest.remove_prefix(2);
        } else {
            const std::string_view character = FirstCharacter(rest, code);
            const std::string_view written = WritableForm(character, code);
            setJisRun(IsJapanese(written));
            data += Encode(written, code);
            rest.remove_prefix(character.size());
        }
    }
    setJisRun(false);
    return CopyBytes(data);
}

Bytes ComposedToData(std::string_view character, TextCode code) {
    const std::string_view written = WritableForm(character, code);
    if (written.empty() || (code == TextCode::Jis && written.size() == 1)) {
        return {};
    }
    return CopyBytes(TextUpToNul(AsBytes(Encode(written, code))));
}

}  // namespace kestrune
