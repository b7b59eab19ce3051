/*
 * Feeds the entry fields key clicks, input method commits and pastes, then compares the text they
 * show with the value they report. Text limits count bytes while number limits count characters,
 * so the expected strings show exactly where input is cut. Pastes travel through the application's
 * one clipboard, and each paste overwrites it.
 */
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodQueryEvent>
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
    QApplication::clipboard()->setText(text);
    field.paste();
}

TEST(DecimalText, ReadsTheLeadingNumberAndStopsAtTheEndsOfTheRange) {
    // "  +010px" reads as 10: blanks and a plus sign are passed over, the leading zero does not
    // mean octal, and reading stops at the p. 4294967295 fits the unsigned range but is held at
    // INT32_MAX in the signed one.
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
    // With "az" in place, 5 of the 7 bytes are free. Each of these characters takes two, so two
    // fit and the third is cut; the last byte then goes to the half-width ｱ, and q finds no room.
    CommitText(field, "あいう");
    EXPECT_EQ(field.text(), "aあいz");
    Paste(field, "ｱｲ");
    QTest::keyClicks(&field, "q");
    EXPECT_EQ(field.Value(), "a\x82\xA0\x82\xA2\xB1z");
}

TEST(TextField, KeepsALongOrUnreadableValueOfTheProgram) {
    TextField field("field", 3);
    // Six bytes in a field of three, ending in a lead byte without its second half, which is shown
    // as "?". Value must return these bytes, not the shown text, for as long as nothing is edited
    // and again after undo.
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
    // One byte for a, two for the line end and four for two characters make 7. The second Return
    // needs two bytes and is refused, while b still fits. The literal is split because b would
    // otherwise continue the hexadecimal escape.
    EXPECT_EQ(field.Value(),
              "a\r\n\x82\xA0\x82\xA2"
              "b");

    field.selectAll();
    // The selected text makes room before the limit applies; 2 + 2 + 5 bytes are then cut to 8.
    Paste(field, "12\r\n34567");
    EXPECT_EQ(field.Value(), "12\r\n3456");

    field.SetValue("longer than\nthe limit");
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.Value(), "longer than\nthe limit");
}

TEST(NumberField, TakesDigitsOnlyAndDropsTheBlanksAroundAPastedNumber) {
    NumberField field("field", 3);
    ShowActive(field);
    QTest::keyClicks(&field, "-1 x");
    CommitText(field, "あ2");
    QTest::keyClicks(&field, "34");
    EXPECT_EQ(field.Value(), 123);

    // The rows build on each other: a refused paste must leave the 456 of the first row standing.
    const std::pair<const char*, const char*> pastes[] = {
        {"  456 ", "456"}, {"-5", "456"}, {"abc", "456"}, {"7 8", "456"}, {"\t9\r\n", "9"},
    };
    for (const auto& [pasted, shown] : pastes) {
        field.selectAll();
        Paste(field, pasted);
        EXPECT_EQ(field.text(), shown) << pasted;
    }

    NumberField port("port", 5, 0, 65535);
    Paste(port, "  50000");
    EXPECT_EQ(port.Value(), 50000);
}

TEST(NumberField, WhereItTakesAPastedMinusSignTakesItInFrontOfDigitsOnly) {
    NumberField field("field", 4);
    field.TakePastedMinus();
    ShowActive(field);
    // Typing a minus sign stays impossible; the setting concerns pastes alone.
    QTest::keyClicks(&field, "-12");
    EXPECT_EQ(field.text(), "12");

    const struct {
        int Start;  ///< Where the paste goes into "12"; -1 replaces the whole text.
        const char* Pasted;
        const char* Shown;
    } pastes[] = {
        {-1, " -50 ", "-50"}, {-1, "-", "12"}, {-1, "--5", "12"}, {-1, "-x", "12"},
        {-1, "5-", "12"},     {1, "-3", "12"}, {0, "-3", "-312"}, {-1, "-12345", "-123"},
    };
    // The sign counts towards the four characters, so "-12345" is cut to "-123". Pasting "-3" at
    // position 1 would give "1-32" and is refused, while at position 0 it gives "-312".
    for (const auto& [start, pasted, shown] : pastes) {
        field.SetValue(12);
        start < 0 ? field.selectAll() : field.setCursorPosition(start);
        Paste(field, pasted);
        EXPECT_EQ(field.text(), shown) << pasted;
    }
    EXPECT_EQ(field.Value(), -123);

    NumberField port("port", 5, 0, 65535);
    port.TakePastedMinus();
    port.SetValue(80);
    port.selectAll();
    Paste(port, "-50");
    EXPECT_EQ(port.text(), "0");
}

TEST(NumberField, ShowsTheMinimumWhenEmptiedAndLetsTheNextNumberReplaceIt) {
    NumberField field("field", 5, 1, 65535);
    ShowActive(field);
    QTest::keyClicks(&field, "70000");
    EXPECT_EQ(field.text(), "65535");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "1");
    // The 1 that stands in for the emptied text must give way, or this would read 1500.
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
    // Dropping the G would give 1 and refusing the paste would leave 0xFE, so 0 shows that the
    // text was taken and found unreadable.
    Paste(field, "G1");
    EXPECT_EQ(field.Value(), 0U);
}

TEST(AddressField, ShowsWhatAnUnfinishedAddressCountsAsOnlyWhenTheFocusMovesOn) {
    QWidget dialog;
    auto* field = new AddressField("field", &dialog);
    auto* next = new QLineEdit(&dialog);
    new QHBoxLayout(&dialog);
    dialog.layout()->addWidget(field);
    dialog.layout()->addWidget(next);
    ShowActive(*field);
    QTest::keyClicks(field, "192.168.");

    QWidget elsewhere;
    // Activating another window also takes the focus away, yet the half-typed address must survive
    // it; the Tab key below is what completes one.
    ShowActive(elsewhere);
    ShowActive(*field);
    EXPECT_EQ(field->text(), "192.168.");
    QTest::keyClicks(field, "1.10");
    EXPECT_EQ(field->Value().Text(), "192.168.1.10");

    field->clear();
    QTest::keyClicks(field, "10.");
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(field->text(), "10.0.0.0");
}

TEST(DigitFields, NeedNoInputMethod) {
    NumberField number("number", 5);
    AddressField address("address");
    CHexNumEdit hex("hex", 2);
    TextField text("text", 5);
    for (const auto& [field, takes] :
         {std::pair<QWidget*, bool>{&number, false}, {&address, false}, {&hex, false}, {&text, true}}) {
        ShowActive(*field);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(field, &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), takes) << field->objectName().toStdString();
    }
}

TEST(AddressField, TurnsWhateverIsTypedIntoAnAddress) {
    // A fourth digit moves on to the next part, so 192168001010 splits into 192, 168, 001 and 010.
    // An empty part counts as 0, 999 is held at 255, and the last part has no successor, so the 5
    // of 1005 is dropped.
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
