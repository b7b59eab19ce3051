/*
 * Tests random regions from the text of a range up to the list that edits them. The first test
 * calls the parser directly, the next ones work the input dialog for a single region, and the last
 * ones the list dialog, which takes its regions as bytes and gives them back the same way.
 */
#include <cfloat>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/comm_settings/random_input_dlg.h"
#include "app/comm_settings/random_range.h"
#include "app/comm_settings/random_set_dlg.h"
#include "platform/ui/report_list.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

// The numbers serve both as a region's type and as the index in the dialog's type list, so they
// must match the order of that list.
enum Type { kChar = 0, kByte = 1, kShort = 3, kWord = 4, kLong = 6, kUlong = 8, kFloat = 11, kDouble = 12 };

// Whole numbers are cut to the type first and compared afterwards: -500 and -300 both become -128
// as a char, and equal bounds are refused. Unsigned types read "-1" as their largest value, which
// is fine as a maximum but refused as a minimum with 5 above it. Empty text counts as 0, and "1x"
// as 1.
TEST(RandomRange, IsCutToItsTypeOrRefused) {
    const struct {
        std::int32_t Type;
        // Floating-point bounds are refused, not cut, when they are infinite, not a number or too
        // large. As floats 16777216 and 16777217 round to the same value and are refused; as
        // doubles they differ and pass.
        RangeText Typed;
        const char* Stored;
    } cases[] = {
        {kChar, {"-500", "100"}, "-128 100"},
        {kChar, {"", "500"}, "0 127"},
        {kChar, {"5", "5"}, "refused"},
        {kChar, {"-500", "-300"}, "refused"},
        {kByte, {"300", "400"}, "refused"},
        {kByte, {"1x", "-1"}, "1 255"},
        {kShort, {"-40000", "40000"}, "-32768 32767"},
        {kWord, {"-1", "5"}, "refused"},
        {kWord, {"0", "70000"}, "0 65535"},
        {kLong, {"-9999999999", "9999999999"}, "-2147483648 2147483647"},
        {kUlong, {"3000000000", "-1"}, "3000000000 4294967295"},
        {kFloat, {"-1.5", "2e3"}, "-1.500000 2000.000000"},
        {kFloat, {"16777216", "16777217"}, "refused"},
        {kFloat, {"0", "1e39"}, "refused"},
        {kDouble, {"16777216", "16777217"}, "16777216.000000 16777217.000000"},
        {kDouble, {"-inf", "0"}, "refused"},
        {kDouble, {"0", "nan"}, "refused"},
        {kDouble, {"0", "1e999"}, "refused"},
        {-1, {"0", "1"}, "refused"},
    };
    for (const auto& [type, typed, stored] : cases) {
        const auto region = ParseRange(type, typed);
        EXPECT_EQ(region ? FormatRange(*region).Min + " " + FormatRange(*region).Max : "refused", stored)
            << type << ": " << typed.Min << " " << typed.Max;
    }
}

TEST(RandomInput, AcceptsTheDefaultRangeOfEveryTypeHoweverLongItsText) {
    CRandomInputDlg input(nullptr);
    // Counting down makes type 0 come as a change from type 1. Each new type has to replace the
    // "1" typed before with its own full range; that of a double runs to 309 digits before the
    // point.
    for (int type = std::ssize(kRandomValueTypes) - 1; type >= 0; --type) {
        Find<QLineEdit>(input, "min").setText("1");
        Find<QComboBox>(input, "type").setCurrentIndex(type);
        Click(input, "ok");
        EXPECT_EQ(input.Region(), WidestRegion(type)) << type;
    }
    EXPECT_EQ(WidestRegion(kDouble), (RandomRegion{.Type = kDouble, .DoubleMin = -DBL_MAX, .DoubleMax = DBL_MAX}));
}

// With six decimals, 1e-9 and 2e-9 would both read 0.000000 and be refused as equal. A bound that
// was not edited must therefore come from the region itself and not from its text, even when the
// other bound has been changed.
TEST(RandomInput, KeepsEveryDecimalOfABoundThatWasLeftAlone) {
    DialogScript noMessages;
    for (RandomRegion region : {RandomRegion{.Type = kFloat, .FloatMin = 1e-9F, .FloatMax = 2e-9F},
                                RandomRegion{.Type = kDouble, .DoubleMin = -1e-300, .DoubleMax = 3.141592653589793}}) {
        CRandomInputDlg input(nullptr);
        input.ShowRegion(region);
        Click(input, "ok");
        EXPECT_EQ(input.Region(), region);

        Find<QLineEdit>(input, "min").setText("0");
        Click(input, "ok");
        region.FloatMin = 0;
        region.DoubleMin = 0;
        EXPECT_EQ(input.Region(), region);
    }
}

TEST(RandomInput, RefusesTheAddressesFirstAndComparesThemUnsigned) {
    CRandomInputDlg input(nullptr);
    // As signed numbers the start lies below the end, but unsigned it is 80000000 against 1 and
    // has to be refused. The range of 4 to 4 is bad too, yet the address is reported first.
    input.ShowRegion({.Start = INT32_MIN, .End = 1, .Type = kByte, .SignedMax = 9, .UnsignedMin = 4, .UnsignedMax = 4});
    ShowActive(input);
    auto& start = Find<QLineEdit>(input, "start");
    start.setFocus();
    EXPECT_EQ(start.selectedText(), "80000000");
    DialogScript user;
    user.ExpectMessage(MessageId::BadRegionAddress, QMessageBox::Warning);
    Click(input, "ok");
    Find<QLineEdit>(input, "end").setText("FFFFFFFF");
    user.ExpectMessage(MessageId::BadRegionRange, QMessageBox::Warning);
    Click(input, "ok");
    EXPECT_TRUE(input.isVisible());

    Find<QLineEdit>(input, "max").setText("5");
    Click(input, "ok");
    // The end FFFFFFFF is stored as -1. The signed maximum of 9 is gone, since a byte uses the
    // unsigned bounds.
    EXPECT_EQ(input.Region(),
              (RandomRegion{.Start = INT32_MIN, .End = -1, .Type = kByte, .UnsignedMin = 4, .UnsignedMax = 5}));
}

TEST(RandomList, MovesAndDeletesTheCurrentRow) {
    CRandomSetDlg dialog(RegionsToBytes({{.Start = 1}, {.Start = 2}, {.Start = 3}}), nullptr);
    auto& list = Find<ReportList>(dialog, "regions");
    // Writes the start addresses in order, with the selected one in brackets: "2[1]3" has the
    // second row selected. It also checks the shown row numbers and addresses, which works for
    // starts of a single digit.
    const auto state = [&] {
        QString starts;
        for (int row = 0; const RandomRegion& region : RegionsFromBytes(dialog.GetRegionBytes())) {
            EXPECT_EQ(list.Row(row).first(2),
                      QStringList({QString::number(row + 1), "0000000" + QString::number(region.Start)}));
            starts += QString(row++ == list.SelectedRow() ? "[%1]" : "%1").arg(region.Start);
        }
        return starts;
    };
    DialogScript user;
    // With no row selected the buttons must do nothing, not even ask for confirmation.
    for (const char* button : {"edit", "delete", "up", "down"}) {
        Click(dialog, button);
    }
    EXPECT_EQ(state(), "123");

    list.selectRow(0);
    user.ExpectMessage(MessageId::ConfirmDeleteRegion, QMessageBox::Question, QMessageBox::Cancel);
    Click(dialog, "delete");
    // The steps build on each other. A move takes the selection along and stops at either end.
    // After a deletion the row that moved up is selected, as in "2[3]", or the new last row when
    // there is none, as in "[2]".
    const std::pair<QString, const char*> steps[] = {
        {"up", "[1]23"},    {"down", "2[1]3"}, {"down", "23[1]"}, {"down", "23[1]"}, {"up", "2[1]3"},
        {"delete", "2[3]"}, {"delete", "[2]"}, {"delete", ""},    {"edit", ""},      {"down", ""},
    };
    for (const auto& [button, after] : steps) {
        if (button == "delete") {
            user.ExpectMessage(MessageId::ConfirmDeleteRegion, QMessageBox::Question);
        }
        Click(dialog, button);
        EXPECT_EQ(state(), after) << button.toStdString();
    }
}

// An unknown type leaves the type and both bounds blank but keeps the addresses. The input dialog
// refuses the region until a type is chosen, which fills in that type's full range.
TEST(RandomList, ShowsARegionOfUnknownTypeAndLetsEnterRepairIt) {
    Bytes bytes = RegionsToBytes({{.Start = 10, .End = 11, .Type = 99}});
    CRandomSetDlg dialog(bytes, nullptr);
    ShowActive(dialog);
    auto& list = Find<ReportList>(dialog, "regions");
    EXPECT_EQ(list.Row(0).join('|'), "1|0000000A|0000000B|||");

    DialogScript user;
    user.Expect([&](QDialog& input) {
        user.ExpectMessage(MessageId::BadRegionRange, QMessageBox::Warning);
        Click(input, "ok");
        Find<QComboBox>(input, "type").setCurrentIndex(kUlong);
        Click(input, "ok");
    });
    list.setFocus();
    list.selectRow(0);
    // Return has to open the selected region for editing and must not close the list dialog.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.Row(0).join('|'), "1|0000000A|0000000B|ULONG(LE)|0|4294967295");
    EXPECT_TRUE(dialog.isVisible());

    // With one byte too many the data no longer divides into whole regions, and the dialog then
    // starts with none at all instead of keeping the intact one.
    bytes.push_back(0);
    EXPECT_TRUE(CRandomSetDlg(bytes, nullptr).GetRegionBytes().empty());
}

}  // namespace
}  // namespace kestrune::test
