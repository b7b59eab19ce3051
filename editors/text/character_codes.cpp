/*
 * Converts single characters between Shift-JIS, JIS, EUC and UTF-8: arithmetic on row and cell
 * bytes handles the pairs, and the platform's code page 932 conversions handle Unicode. Two
 * tables, for half-width katakana and for extension twins, are built through those conversions on
 * first use and only read afterwards.
 */
#include "editors/text/character_codes.h"

#include <bit>
#include <map>

#include "platform/os/cp932.h"

namespace kestrune {
namespace {

constexpr int kEucOffset = 0x80;
constexpr std::uint8_t kFirstKana = 0xA1;

BytePair Wrapped(int first, int second) {
    return {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
}

/// No trail byte of Shift-JIS is DEL, so the numbering steps over it.
int SkipDelete(int trail) {
    return static_cast<std::uint8_t>(trail) > 0x7E ? trail + 1 : trail;
}

/// Shift-JIS folds two rows of JIS X 0208 into each lead byte.
int RowPair(std::uint8_t row) {
    return static_cast<std::uint8_t>(row + 1) >> 1;
}

const std::string& HalfKanaTable() {
    // Ordered by byte value from 0xA1 to 0xDF, two bytes each, because HalfKanaToJis computes the
    // index: 0xB1 reads bytes 32 and 33, which are ア.
    static const std::string table = Utf8ToCp932(
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
        "タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    return table;
}

using TwinTable = std::map<std::string, std::string, std::less<>>;

/// Converting back from Unicode gives an extension's twin where a row before 89 has the character, and the extension's
/// own bytes where only rows 89 to 92 have it, which pairs each twin there with its extension.
TwinTable FindTwins() {
    constexpr int kFirstExtensionLead = 0xF0;
    constexpr int kFirstTrail = 0x40;
    constexpr int kLastTrail = 0xFC;
    // A row byte is the row number plus 0x20, so these are rows 89 to 92.
    constexpr int kFirstTwinRow = 0x79;
    constexpr int kLastTwinRow = 0x7C;
    const auto isExtension = [](std::string_view pair) {
        return pair.size() == 2 && static_cast<std::uint8_t>(pair[0]) >= kFirstExtensionLead;
    };
    TwinTable twins;
    for (int lead = kFirstExtensionLead; lead <= 0xFF; ++lead) {
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const std::string extension = Wrapped(lead, trail).Text();
            const std::string utf8 = SjisToUtf8(extension);
            if (const std::string back = Utf8ToCp932(utf8); !utf8.empty() && back.size() == 2 && !isExtension(back)) {
                twins.emplace(extension, back);
            }
        }
    }
    for (int row = kFirstTwinRow; row <= kLastTwinRow; ++row) {
        for (int cell = '!'; cell <= '~'; ++cell) {
            const std::string twin = JisToSjis(Wrapped(row, cell)).Text();
            if (const std::string extension = Utf8ToCp932(SjisToUtf8(twin)); isExtension(extension)) {
                twins.emplace(extension, twin);
            }
        }
    }
    return twins;
}

}  // namespace

int Utf8SeqLen(std::uint8_t byte) {
    if (byte < 0x80) {
        return IsPrintable(byte) ? 0 : -1;
    }
    // The leading one bits are the length: 0xE3 gives 3, and a continuation byte such as 0x81
    // gives 1.
    return std::countl_one(byte);
}

BytePair SjisToJis(BytePair sjis) {
    const auto [lead, trail] = sjis;
    // Lead 0x81 gives row 0x22 and 0xE0 gives 0x60; a trail below 0x9F belongs to the odd row just
    // before.
    const int evenRow = 2 * lead - (lead < 0xA0 ? 0xE0 : 0x160);
    if (trail >= 0x9F) {
        return Wrapped(evenRow, trail - 0x7E);
    }
    return Wrapped(evenRow - 1, trail - (trail > 0x7F ? 0x20 : 0x1F));
}

BytePair JisToSjis(BytePair jis) {
    const auto [row, cell] = jis;
    // Leads jump from 0x9F to 0xE0 at row 0x5F, past the half-width katakana. An even row's first
    // cell gives 0x21 + 0x7D = 0x9E, which SkipDelete raises to 0x9F.
    return Wrapped(RowPair(row) + (row < 0x5F ? 0x70 : 0xB0), SkipDelete(cell + (row % 2 == 1 ? 0x1F : 0x7D)));
}

BytePair SjisToEuc(BytePair sjis) {
    const auto [row, cell] = SjisToJis(sjis);
    return Wrapped(row + kEucOffset, cell + kEucOffset);
}

BytePair EucToSjis(BytePair euc) {
    const auto [row, cell] = euc;
    return Wrapped(RowPair(row) + (row < 0xDF ? 0x30 : 0x70), row % 2 == 1 ? SkipDelete(cell - 0x61) : cell - 2);
}

BytePair HalfKanaToJis(std::uint8_t kana) {
    const ByteView fullWidth = AsBytes(HalfKanaTable()).subspan(2 * (kana - kFirstKana), 2);
    return SjisToJis({fullWidth[0], fullWidth[1]});
}

std::optional<std::string_view> TwinInJisRows(std::string_view extension) {
    // Built once, by the first call, and never changed, so the returned view into it outlives the
    // call.
    static const TwinTable twins = FindTwins();
    const auto found = twins.find(extension);
    return found == twins.end() ? std::nullopt : std::optional<std::string_view>(found->second);
}

std::string SjisToUtf8(std::string_view character) {
    const std::string utf8 = Cp932ToUtf8(character);
    // A '?' that was not in the input marks a failed conversion.
    return utf8.starts_with('?') && !character.starts_with('?') ? std::string() : utf8;
}

std::string Utf8ToSjis(ByteView sequence) {
    return Utf8ToCp932(TextUpToNul(sequence));
}

}  // namespace kestrune
