#include "editors/text/text_conversion.h"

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

Piece ReadShiftJis(ByteView rest) {
    const std::string_view pair = AsText(rest).substr(0, 2);
    // The extension kanji are written as they are, so they have to be read back too.
    if (pair.size() == 2 && (SjisByteClass(rest[0]) == ByteClass::Lead || IsExtension(pair))) {
        return PairOrBytes(pair);
    }
    return SjisByteClass(rest[0]) == ByteClass::Kana ? Character(1, pair.substr(0, 1)) : ReadAscii(rest);
}

Piece ReadJis(ByteView rest, bool& inRun) {
    if (AsText(rest).starts_with(inRun ? kJisRunEnd : kJisRunStart)) {
        inRun = !inRun;
        return {kJisEscapeLength, PieceKind::Escape};
    }
    if (!inRun) {
        return ReadAscii(rest);
    }
    return rest.size() >= 2 ? PairOrBytes(JisToSjis(PairAt(rest)).Text()) : Piece{};
}

Piece ReadEuc(ByteView rest) {
    const ByteClass kind = EucByteClass(rest[0]);
    if (kind < ByteClass::Kana || rest.size() < 2) {
        return ReadAscii(rest);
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
    if (length < 2 || length > std::ssize(rest)) {
        return ReadAscii(rest);
    }
    // What cannot be converted comes back as '?', which no sequence of several bytes is.
    const std::string character = Utf8ToSjis(rest.first(length));
    return character != "?" && IsShownCharacter(character) ? Character(length, character) : NoCharacter(length);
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
    bool inJisRun = false;
    for (std::size_t offset = 0; IsKnown(code) && offset < data.size();) {
        const bool runBefore = inJisRun;
        const Piece piece = ReadPiece(data.subspan(offset), code, inJisRun);
        if (piece.Length == 0) {
            result.ErrorOffset = offset;
            break;
        }
        result.Text += piece.Text;
        result.Pieces.push_back({offset, static_cast<std::uint8_t>(piece.Length),
                                 static_cast<std::uint8_t>(piece.Text.size()), piece.Kind, runBefore});
        offset += piece.Length;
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
