#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "editors/controls/address_field.h"
#include "editors/controls/decimal_text.h"
#include "editors/controls/hex_num_edit.h"
#include "editors/controls/multi_line_field.h"
#include "editors/controls/number_field.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

template <typename Field>
void Paste(Field& field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field.paste();
}

TEST(DecimalText, ReadsTheLeadingNumberAndStopsAtTheEndsOfTheRange) {
    const struct {
        const char* Text;
        std::int32_t Signed;
        std::uint32_t Unsigned;
    } cases[] = {
        {"", 0, 0},
        {"x1", 0, 0},
        {"  +010px", 10, 10},
        {"-1", -1, 4294967295},
        {"4294967295", INT32_MAX, 4294967295},
        {"4294967296", INT32_MAX, 4294967295},
        {"-99999999999999999999", INT32_MIN, 4294967295},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalValue(c.Text), c.Signed) << c.Text;
        EXPECT_EQ(UnsignedDecimalValue(c.Text), c.Unsigned) << c.Text;
    }
}

TEST(TextField, CountsBytesAndCutsWhatIsEnteredRatherThanWhatIsThere) {
    TextField field("field", 7);
    ShowActive(field);
    QTest::keyClicks(&field, "az");
    field.setCursorPosition(1);
    CommitText(field, "あいう");
    EXPECT_EQ(field.text(), "aあいz");
    Paste(field, "ｱｲ");
    QTest::keyClicks(&field, "q");
    EXPECT_EQ(field.Value(), "a\x82\xA0\x82\xA2\xB1z");
}

TEST(TextField, KeepsALongOrUnreadableValueOfTheProgram) {
    TextField field("field", 3);
    field.SetValue("abcde\x82");
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.Value(), "abcde\x82");
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "bcde?");
    field.undo();
    EXPECT_EQ(field.Value(), "abcde\x82");
}

TEST(MultiLineField, CountsALineEndAsTwoBytesHoweverTheTextComes) {
    MultiLineField field("field", 8);
    ShowActive(field);
    QTest::keyClicks(&field, "a");
    QTest::keyClick(&field, Qt::Key_Return);
    CommitText(field, "あいう");
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClicks(&field, "bc");
    EXPECT_EQ(field.Value(),
              "a\r\n\x82\xA0\x82\xA2"
              "b");

    field.selectAll();
    Paste(field, "12\r\n34567");
    EXPECT_EQ(field.Value(), "12\r\n3456");

    field.SetValue("longer than\nthe limit");
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.Value(), "longer than\nthe limit");
}

TEST(NumberField, TakesTypedDigitsOnlyButReadsAPastedSign) {
    NumberField field("field", 3);
    ShowActive(field);
    QTest::keyClicks(&field, "-1 x");
    CommitText(field, "あ2");
    QTest::keyClicks(&field, "34");
    EXPECT_EQ(field.Value(), 123);
    field.selectAll();
    Paste(field, "-5");
    EXPECT_EQ(field.Value(), -5);
}

TEST(NumberField, ShowsTheMinimumWhenEmptiedAndLetsTheNextNumberReplaceIt) {
    NumberField field("field", 5, 1, 65535);
    ShowActive(field);
    QTest::keyClicks(&field, "70000");
    EXPECT_EQ(field.text(), "65535");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "1");
    QTest::keyClicks(&field, "500");
    EXPECT_EQ(field.Value(), 500);
    field.SetValue(-3);
    EXPECT_EQ(field.Value(), 1);
}

TEST(HexNumEdit, TakesHexDigitsInUpperCaseAndReadsOtherTextAsZero) {
    CHexNumEdit field("field", 2);
    field.SetValue(7);
    EXPECT_EQ(field.text(), "07");
    field.selectAll();
    QTest::keyClicks(&field, "x- fe1");
    EXPECT_EQ(field.text(), "FE");
    EXPECT_EQ(field.Value(), 0xFEU);
    field.selectAll();
    Paste(field, "G1");
    EXPECT_EQ(field.Value(), 0U);
}

TEST(AddressField, TurnsWhateverIsTypedIntoAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "0.0.0.0"},
        {"192.168.0.10", "192.168.0.10"},
        {"192168001010", "192.168.1.10"},
        {"10..5", "10.0.5.0"},
        {"1.999.3.4", "1.255.3.4"},
        {"a1.-2.3.4.", "1.2.3.4"},
        {"1.2.3.1005", "1.2.3.100"},
    };
    for (const auto& [typed, address] : cases) {
        AddressField field("field");
        QTest::keyClicks(&field, typed);
        EXPECT_EQ(field.Value().Text(), address) << typed;
    }
}

}  // namespace
}  // namespace kestrune::test
