#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/text/text_code.h"
#include "platform/os/bytes.h"

namespace kestrune {

enum class PieceKind : std::uint8_t {
    Character,  ///< One character of code page 932, printable or TAB.
    LineEnd,    ///< CR LF in the text.
    Bytes,      ///< Stands for no character of code page 932, so the text has nothing for it.
    Escape,     ///< Opens or closes a JIS double-byte run, which the text does not show.
};

/// A stretch of data read as text: one character, one line end, some bytes that stand for no character, or an escape
/// sequence.
struct TextPiece {
    std::size_t Offset = 0;
    std::uint8_t Length = 0;      ///< Bytes of the data.
    std::uint8_t TextLength = 0;  ///< Bytes of the text.
    PieceKind Kind = PieceKind::Character;
    bool InJisRun = false;  ///< A JIS double-byte run is open before the piece.
};

struct DecodedText {
    /// Shift-JIS, with CR LF line ends: the text of every piece, in order.
    std::string Text;
    std::optional<std::size_t> ErrorOffset;  ///< Where the reading stopped; `Text` holds what came before it.
    std::vector<TextPiece> Pieces;           ///< They cover the data up to `ErrorOffset`, or all of it.
};

/// Reads bytes as text in `code`: a pair or a sequence takes only bytes that can stand in it, and a byte that it
/// could not take is read by itself. A byte that cannot be read stops the reading, unless a reading by lengths alone
/// (a lead byte with the byte after it, whatever that is) gets past it; it then shows as braille. An unknown code
/// gives no text and no error.
DecodedText DataToText(ByteView data, TextCode code);

/// Writes Shift-JIS text in `code`, with `lineEnd` for each CR LF. In JIS and EUC an extension character of code page
/// 932 is written as its twin, and one without a twin as the bytes it is. An unknown code gives no bytes.
Bytes TextToData(std::string_view text, TextCode code, std::string_view lineEnd);

/// Builds data in one code from text, bytes and stretches of earlier data, keeping track of an open JIS run between
/// them. With an unknown code it builds nothing.
class DataWriter {
public:
    DataWriter(TextCode code, std::string_view lineEnd);

    /// Shift-JIS text, converted as `TextToData` converts it.
    void Text(std::string_view text);

    /// Bytes as they are, outside a JIS run.
    void Raw(ByteView bytes);

    /// Bytes of data in this writer's own code that were read with a run open or not, as `runBefore` says, and leave
    /// it as `runAfter` says.
    void Kept(ByteView bytes, bool runBefore, bool runAfter);

    /// Closes an open run, unless the data was meant to end inside one.
    Bytes Finish(bool keepRunOpen = false);

private:
    void SetJisRun(bool open);

    TextCode code_;
    std::string lineEnd_;
    std::string data_;
    bool inJisRun_ = false;
};

/// Writes one Shift-JIS character that an input method has composed, as `TextToData` writes it, except that in JIS a
/// character of two bytes comes without escape sequences and one of one byte is dropped.
Bytes ComposedToData(std::string_view character, TextCode code);

}  // namespace kestrune
