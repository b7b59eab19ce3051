#include <random>

#include <gtest/gtest.h>

#include "editors/hex/hex_document.h"
#include "editors/hex/hex_layout.h"
#include "platform/os/cp932.h"

namespace kestrune::test {
namespace {

/// A cell is its text, '>' for a right half, or '_' for nothing.
std::string Picture(std::string_view data, TextCode code, ByteIndex first) {
    std::string picture;
    for (const TextCell& cell : TextColumn().Decode(AsBytes(data), code, {first, std::ssize(data)})) {
        picture += cell.Text.empty() ? "_" : cell.RightHalf ? ">" : Cp932ToUtf8(cell.Text);
    }
    return picture;
}

TEST(TextColumn, ShowsEachCodeFromAnyFirstByte) {
    const struct {
        TextCode Code;
        std::string_view Data;
        ByteIndex First;
        std::string_view Picture;
    } cases[] = {
        {TextCode::Ascii, "A\x82\xA0\n~", 0, "A...~"},
        {TextCode::ShiftJis, "A\x82\xA0\xB1\xF0\x82", 0, "Aあ>ｱ.."},
        {TextCode::ShiftJis, "\x81\x81\x81\x81\x81\x81", 3, ">＝>"},
        {TextCode::Euc, "A\xA4\xA2\x8E\xB1\xA4", 0, "Aあ>ｱ >."},
        {TextCode::Euc, "\x8E\xB1\xA4\xA2\xA4\xA4", 3, ">い>"},
        {TextCode::Jis, "$\"\x1B$B$\"\x1B(B$\"\x1B$B$", 0, "$\".$Bあ>.(B$\".$B."},
        {TextCode::Jis, "\x1B$B$\"$$", 1, "$Bあ>い>"},
        {TextCode::Jis, "\x1B$B$\"$$", 4, ">い>"},
        {TextCode::Utf8, "Aあ§ｱ\x81\xE3\x81", 0, "Aあ>_§>ｱ__..."},
        {TextCode::Utf8, "あい", 1, ">_い>_"},
        {TextCode::Utf8, "あい", 2, "_い>_"},
        {TextCode{9}, "A\x82\xA0", 1, ".."},
    };
    for (const auto& [code, data, first, picture] : cases) {
        EXPECT_EQ(Picture(data, code, first), picture);
    }
}

TEST(TextColumn, APageLooksTheSameAsInAWalkFromTheStartWhateverWasEditedBefore) {
    // Long stretches in which no byte tells where a character begins, and what shifts or ends such a stretch.
    const struct {
        TextCode Code;
        std::string_view Start;
        std::string_view Filler;
        std::vector<std::string_view> Insertions;
    } cases[] = {
        {TextCode::ShiftJis, "", "\x88\x9F\x89", {"\x88", "A"}},
        {TextCode::Euc, "", "\xA4\xA2\xA4\xA4\x8E\xB1", {"\xA4", "A"}},
        {TextCode::Jis, "\x1B$B", "0!1\"2", {"3"}},
        {TextCode::Utf8, "", "\xE3\xC2\xFF\xE3\xF0", {"\xE3", "\xFE", "あいうえお"}},
    };
    std::mt19937 random;
    for (const auto& [code, start, filler, insertions] : cases) {
        std::string data(start);
        while (data.size() < 20'000) {
            data += filler;
        }
        HexDocument document;
        document.SetData(CopyBytes(data));

        for (int edit = 0; edit < 12; ++edit) {
            // Some edits and pages lie right at the multiples of 4096, where the decoder keeps its notes.
            const auto somewhere = [&] { return 4096 * (1 + random() % 4) - random() % (edit % 2 == 0 ? 9 : 4000); };
            document.PlaceCaret({static_cast<ByteIndex>(somewhere())});
            document.InsertBytes(CopyBytes(insertions[random() % insertions.size()]));
            if (edit % 4 == 3) {
                data.erase(start.size(), 1);
                document.SetData(CopyBytes(data));
            }
            const auto whole = TextColumn().Decode(document.GetData(), code, {0, document.Size()});
            for (int page = 0; page < 8; ++page) {
                const auto first = static_cast<ByteIndex>(somewhere());
                ASSERT_TRUE(std::ranges::equal(document.Page({first, first + 32}, code).Text,
                                               std::span(whole).subspan(first, 32)))
                    << "code " << static_cast<int>(code) << " at " << first;
            }
        }
    }
}

constexpr PixelSize kCell{10, 20};
constexpr PixelSize kBars{15, 15};

TEST(HexLayout, EveryDigitAndCharacterIsHitWhereItIsDrawn) {
    for (const auto& [groupDigits, textStart] : {std::pair{2, 59}, {4, 51}, {8, 47}}) {
        HexLayout layout;
        layout.Arrange({.GroupDigits = groupDigits}, kCell, {900, 200}, kBars, 1000);
        layout.ScrollTo(0, 3);
        EXPECT_EQ(layout.TextStartColumn(), textStart);

        for (ByteIndex index = 64; index < 80; ++index) {
            for (const HexPosition place : {HexPosition{index, 0}, {index, 1}, {index, 0, HexColumn::Text}}) {
                const int x = layout.X(layout.ColumnOf(index, place.Column) + place.Nibble);
                EXPECT_EQ(layout.HitTest(x, layout.Y(index)), place);
                EXPECT_EQ(layout.HitTest(x + kCell.Width - 1, layout.Y(index) + kCell.Height - 1), place);
            }
        }
        const int firstBlank = layout.X(layout.HexStartColumn() + groupDigits);
        EXPECT_EQ(layout.HitTest(firstBlank, 20), (HexPosition{48 + groupDigits / 2}));
        EXPECT_EQ(layout.HitTest(0, 20), (HexPosition{48}));
        EXPECT_EQ(layout.HitTest(890, 20, HexColumn::Hex), (HexPosition{63, 1}));
        EXPECT_EQ(layout.HitTest(0, 20, HexColumn::Text), (HexPosition{48, 0, HexColumn::Text}));
        EXPECT_EQ(layout.HitTest(200, 19), std::nullopt);
    }
}

TEST(HexLayout, OneScrollBarCanMakeTheOtherNecessary) {
    // A line of 67 columns takes 675 pixels, and a header with four rows takes 100.
    const struct {
        PixelSize Area;
        ByteIndex Size;
        int HiddenColumns;
        int HiddenRows;
    } cases[] = {
        {{675, 100}, 63, 0, 0}, {{690, 100}, 64, 0, 1}, {{675, 100}, 64, 2, 2},
        {{674, 115}, 63, 1, 0}, {{674, 100}, 63, 2, 1},
    };
    for (const auto& [area, size, hiddenColumns, hiddenRows] : cases) {
        HexLayout layout;
        layout.Arrange({}, kCell, area, kBars, size);
        EXPECT_EQ(layout.MaxFirstColumn(), hiddenColumns) << area.Width << 'x' << area.Height << ' ' << size;
        EXPECT_EQ(layout.MaxFirstRow(), hiddenRows) << area.Width << 'x' << area.Height << ' ' << size;
    }
}

}  // namespace
}  // namespace kestrune::test
