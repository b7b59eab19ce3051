#include "editors/hex/text_column.h"
#include "editors/text/character_codes.h"
#include "editors/text/text_conversion.h"
#include "platform/os/byte_reader.h"
#include "platform/os/cp932.h"
#include "tests/fuzz/fuzz_target.h"

namespace kestrune::test {
namespace {

constexpr int kCodeCount = 5;

/// What an input begins with; its rest is the data.
struct Choices {
    std::uint8_t Code = 0;
    std::uint8_t Stretch = 0;  ///< One value makes the data span several of the text column's blocks, which is slow.
    std::uint16_t WindowStart = 0;
    std::uint16_t ChangedIndex = 0;
    std::uint8_t ChangedTo = 0;
};

void ExerciseCodePage(std::string_view bytes) {
    const std::string shown = Cp932ToUtf8(bytes);
    Require(Cp932ToUtf8(Utf8ToCp932(shown)) == shown, "what code page 932 gave, it takes back");
    Require(Utf8ToCp932(bytes).size() <= bytes.size(), "no text is longer in code page 932 than in UTF-8");
}

/// The characters that every code but ASCII has a form for, which are those of JIS X 0208 and printable ASCII.
std::string CommonCharacters(ByteView bytes) {
    std::string text;
    for (ByteReader reader(bytes); reader.Remaining() > 0;) {
        const auto first = reader.Take<std::uint8_t>();
        if (IsPrintable(first)) {
            text += static_cast<char>(first);
        } else if (SjisByteClass(first) != ByteClass::Lead) {
            text += "\r\n";
        } else if (const std::string pair = BytePair{first, reader.Take<std::uint8_t>()}.Text();
                   Utf8ToCp932(SjisToUtf8(pair)) == pair) {
            text += pair;
        }
    }
    return text;
}

void ExerciseConversions(ByteView data, TextCode code) {
    const DecodedText decoded = DataToText(data, code);
    if (decoded.ErrorOffset) {
        const DecodedText before = DataToText(data.first(*decoded.ErrorOffset), code);
        // Cut off there, a sequence that refused the byte of the error ends with the data, and may stop it earlier.
        Require(before.Text == decoded.Text && (!before.ErrorOffset || *before.ErrorOffset < *decoded.ErrorOffset),
                "the bytes before an error are the text given");
    }
    if (!decoded.ErrorOffset) {
        // What text entry writes back for a text left alone.
        DataWriter writer(code, "\n");
        for (const TextPiece& piece : decoded.Pieces) {
            const bool runAfter = piece.Kind == PieceKind::Escape ? !piece.InJisRun : piece.InJisRun;
            writer.Kept(data.subspan(piece.Offset, piece.Length), piece.InJisRun, runAfter);
        }
        Require(std::ranges::equal(writer.Finish(true), data), "the pieces of a text are its data, in order");
    }
    TextToData(AsText(data), code, "\n");
    ComposedToData(AsText(data).substr(0, 2), code);

    if (code != TextCode::Ascii) {
        const std::string text = CommonCharacters(data);
        const DecodedText again = DataToText(TextToData(text, code, "\n"), code);
        Require(!again.ErrorOffset && again.Text == text, "a text survives a round trip");
    }
}

/// A window trusts the nearest escape before it, whereas a walk through a run knows only an end between two pairs.
bool HasStrayJisEscape(std::string_view data) {
    for (auto run = data.find(kJisRunStart); run != data.npos;) {
        const auto end = data.find(kJisRunEnd, run);
        const auto next = data.find(kJisRunStart, run + 1);
        if (next < end || (end != data.npos && (end - run - kJisEscapeLength) % 2 != 0)) {
            return true;
        }
        run = next;
    }
    return false;
}

void RequireWindowOfWhole(TextColumn& column, ByteView data, TextCode code, ByteIndex start) {
    const ByteIndex end = std::min<ByteIndex>(start + 16, std::ssize(data));
    const std::vector<TextCell> whole = TextColumn().Decode(data, code, {0, end});
    Require(std::ranges::equal(column.Decode(data, code, {start, end}), std::span(whole).subspan(start)) ||
                (code == TextCode::Jis && HasStrayJisEscape(AsText(data))),
            "a window shows what decoding from the first byte shows");
}

void ExerciseColumn(ByteView piece, TextCode code, const Choices& choices) {
    constexpr std::uint8_t kStretched = 0xA5;
    constexpr std::size_t kStretchedSize = 8300;
    Bytes data = CopyBytes(piece);
    const ByteView tail = piece.subspan(piece.size() / 2);
    while (choices.Stretch == kStretched && data.size() < kStretchedSize) {
        data.insert(data.end(), tail.begin(), tail.end());
    }
    const ByteIndex start = choices.WindowStart % std::ssize(data);
    TextColumn column;
    RequireWindowOfWhole(column, data, code, start);

    const ByteIndex changed = choices.ChangedIndex % std::ssize(data);
    data[changed] = choices.ChangedTo;
    column.ForgetFrom(changed);
    RequireWindowOfWhole(column, data, code, start);
}

}  // namespace

std::vector<Bytes> Seeds() {
    std::vector<Bytes> seeds;
    for (std::uint8_t code = 0; code < kCodeCount; ++code) {
        Bytes& seed = seeds.emplace_back(TextToData(Utf8ToCp932("a ｶﾅ\r\n漢字と髙"), TextCode{code}, "\n"));
        seed.insert(seed.begin(), {code, 0, 3, 0, 1, 0, 'x'});
    }
    return seeds;
}

void Exercise(ByteView input) {
    ByteReader reader(input);
    Choices choices;
    reader.Read(choices.Code, choices.Stretch, choices.WindowStart, choices.ChangedIndex, choices.ChangedTo);
    const ByteView data = reader.TakeRest();
    if (data.empty()) {
        return;
    }
    const TextCode code{choices.Code % kCodeCount};
    ExerciseCodePage(AsText(data));
    ExerciseConversions(data, code);
    ExerciseColumn(data, code, choices);
}

}  // namespace kestrune::test
