/*
 * Operates the editor widget with keys, mouse, wheel and input method events, and compares its
 * bytes, caret, selection and painted pixels. Most tests set the data, send events through the
 * fixture's helpers and read the outcome back as one line of text. Cell positions come from the
 * editor's current layout, so they follow its scrolling. Other tests replace the data from a
 * second thread, joined before the check, to see that the widget catches up on its own.
 */
#include "editors/hex/hex_edit.h"

#include <thread>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/conversions.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

class HexEdit : public testing::Test {
protected:
    HexEdit() {
        editor.resize(editor.sizeHint());
        ShowActive(editor);
    }

    /// Keys by their names, between blanks.
    void Press(const QString& keys) {
        for (const QString& name : keys.split(' ', Qt::SkipEmptyParts)) {
            const QKeyCombination key = QKeySequence(name)[0];
            QTest::keyClick(&editor, key.key(), key.keyboardModifiers());
        }
    }

    // The rectangle is in viewport coordinates and may lie outside the visible part; nothing is
    // scrolled to bring it into view.
    QRect CellOf(ByteIndex index, HexColumn column = HexColumn::Hex, int nibble = 0) const {
        const HexLayout& layout = editor.Layout();
        return {layout.X(layout.ColumnOf(index, column) + nibble), layout.Y(index), layout.Cell().Width,
                layout.Cell().Height};
    }

    void ClickOn(const QRect& cell, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    /// The bytes in hexadecimal, with '|' at the caret and the selection in brackets.
    QString State() const {
        const auto [caret, selection, insertMode] = editor.Document().Cursor();
        const Bytes data = editor.GetData();
        QString state;
        // Runs one past the last byte, where the caret and the end of a selection may stand. That
        // round adds marks but no digits, as in "AABB|".
        for (ByteIndex index = 0; index <= std::ssize(data); ++index) {
            QString byte = index < std::ssize(data) ? QString::asprintf("%02X", data[index]) : "";
            if (index == caret.Index) {
                // The mark goes between the digits when the caret is on the second one: byte 40 at
                // nibble 1 reads "4|0".
                byte.insert(caret.Nibble, '|');
            }
            const bool isEdge = !selection.IsEmpty() && (index == selection.Begin || index == selection.End);
            // The bracket precedes the byte with its caret mark, so a caret at the selection's
            // start reads "[|AA" and one at its end "]|".
            state += (!isEdge ? "" : index == selection.Begin ? "[" : "]") + byte;
        }
        return state;
    }

    HexCursor Cursor() const { return editor.Document().Cursor(); }
    QImage PictureOf(const QRect& cell) { return editor.viewport()->grab(cell).toImage(); }
    ColorRef BackgroundOf(const QRect& cell) { return ToColorRef(PictureOf(cell).pixelColor(0, 0)); }

    CHexEdit editor;
};

TEST_F(HexEdit, KeysEditTheBytes) {
    // At the end, 4 creates the byte 40 and leaves the caret on its second digit, which the next
    // digit overwrites; g is no digit and changes nothing. In overwrite mode, removed bytes become
    // 00 instead: typing 7 over BB CC clears both and gives 70 00. A paste there is cut to the
    // selection, so four copied bytes fill just the one selected.
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+End 4", "AABBCCDD4|0"},
        {"Ctrl+End 4 g f", "AABBCCDD4F|"},
        {"Ctrl+End 4 1 Ctrl+Z", "AABBCCDD|40"},
        {"Ctrl+End 4 1 Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y", "AABBCCDD|41"},
        {"Ctrl+1 Alt+1 Ctrl+Shift+Right Ctrl+Right", "|AABBCCDD"},
        {"Right Shift+Right Shift+Right 7 8", "AA78|DD"},
        {"Right Shift+Right Shift+Right 7 Ctrl+Z Ctrl+Z", "AA|BBCCDD"},
        {"Right Del", "AA|CCDD"},
        {"Right Backspace Backspace", "|BBCCDD"},
        {"End Del", "AABBCCDD|"},
        {"Right Right Shift+Right Shift+Left Shift+Left", "AA[|BB]CCDD"},
        {"Right Shift+Right Shift+Right Shift+Home", "[|AA]BBCCDD"},
        {"Right Shift+Left Shift+End", "AA[BBCCDD]|"},
        {"Right Shift+Right Ctrl+End", "AA[BB]CCDD|"},
        {"Right Shift+Right Ctrl+End Backspace", "AA|CCDD"},
        {"End Ctrl+A", "[|AABBCCDD]"},
        {"Ctrl+A Right", "AA|BBCCDD"},
        {"Shift+Right Ctrl+C End Ctrl+V", "AABBCCDD|AA"},
        {"Shift+Right Ctrl+Ins Shift+End Shift+Ins", "|AA"},
        {"Shift+Right Shift+Right Shift+Del Right Ctrl+V", "CC|AABBDD"},
        // In overwrite mode the size never changes.
        {"Ins 1 2 3", "123|BCCDD"},
        {"Ins End 1", "AABBCCDD|"},
        {"Ins Right Del Backspace", "AA|BBCCDD"},
        {"Ins Right Shift+Right Backspace", "AABB|CCDD"},
        {"Ins Right Shift+Right Shift+Right 7", "AA7|000DD"},
        {"Ins Right Shift+Right Del", "AA|00CCDD"},
        {"Ins Shift+Right Shift+Right Ctrl+X End Left Ctrl+V", "0000CC|AA"},
        {"Ins Ctrl+A Ctrl+C Right Shift+Right Ctrl+V", "AA|AACCDD"},
    };
    for (const auto& [keys, state] : cases) {
        editor.SetData({0xAA, 0xBB, 0xCC, 0xDD});
        // Ins toggles, and new data do not reset the mode, so a case that ended in overwrite mode
        // must be undone here. The caret and selection do start afresh with the data.
        if (!Cursor().InsertMode) {
            Press("Ins");
        }
        Press(keys);
        EXPECT_EQ(State(), state) << keys;
    }
}

TEST_F(HexEdit, AReadOnlyEditorOnlySelectsAndCopies) {
    editor.SetData(CopyBytes("AB"));
    editor.SetEditable(false);
    CopyTextToClipboard("other");

    Press("1 Del Ins Ctrl+V Ctrl+A Ctrl+X Shift+Del Backspace Ctrl+Z Ctrl+Ins");
    CommitText(editor, "あ");
    EXPECT_EQ(State(), "[|4142]");
    // Everything is selected by now, yet Ctrl+Ins has copied nothing: in a read-only editor Ctrl+C
    // copies and Ctrl+Ins does not.
    EXPECT_EQ(ClipboardText(), "other");

    Press("Ctrl+C");
    EXPECT_EQ(ClipboardText(), "AB");
    EXPECT_EQ(QApplication::clipboard()->text(), "AB");
}

TEST_F(HexEdit, TheViewFollowsTheCaretButTheWheelLeavesIt) {
    editor.SetData(Bytes(4096));
    const HexLayout& layout = editor.Layout();
    const int rows = layout.VisibleRows();

    Press("Right PgDown Down End");
    // PgDown moves by the visible rows and Down by one more, so the caret is in row rows + 1; End
    // adds 15. Making that the last visible row puts row 2 at the top.
    EXPECT_EQ(Cursor().Caret.Index, (rows + 1) * 16 + 15);
    EXPECT_EQ(layout.FirstRow(), 2);
    Press("PgUp Home Shift+End");
    EXPECT_EQ(Cursor().Selection, (ByteRange{16, 32}));
    EXPECT_EQ(editor.verticalScrollBar()->value(), 1);

    QWheelEvent twoNotches({}, {}, {}, {0, -240}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.viewport(), &twoNotches);
    // The caret is now above the view. Keys that neither move it nor edit must not scroll back to
    // it.
    Press("Shift Ctrl+C x");
    EXPECT_EQ(layout.FirstRow(), 4);

    // At half the width the row no longer fits, so following the caret needs sideways scrolling
    // too, far enough to show the second digit.
    editor.resize(editor.width() / 2, editor.height());
    Press("Ctrl+End Left");
    EXPECT_TRUE(editor.viewport()->rect().contains(CellOf(4095, HexColumn::Hex, 1)));
    Press("Home");
    EXPECT_EQ(editor.horizontalScrollBar()->value(), 0);
}

TEST_F(HexEdit, TheTextColumnTakesCharactersAndComposedText) {
    // あ becomes 82A0, 2422, A4A2 or E38182 depending on the code. With Jis, ｱ and the a committed
    // with it leave no bytes, and no escape sequence is written.
    const std::pair<TextCode, const char*> cases[] = {
        {TextCode::Ascii, "7A82A0B161|FF"}, {TextCode::ShiftJis, "7A82A0B161|FF"},   {TextCode::Jis, "7A2422|FF"},
        {TextCode::Euc, "7AA4A28EB161|FF"}, {TextCode::Utf8, "7AE38182EFBDB161|FF"},
    };
    for (const auto& [code, state] : cases) {
        editor.SetViewSettings({.CharCode = code});
        editor.SetData({0xFF});
        // Coming from a second digit must not make the first character overwrite.
        ClickOn(CellOf(0, HexColumn::Hex, 1));
        ClickOn(CellOf(0, HexColumn::Text));
        Press("z Return Esc");
        CommitText(editor, "あｱa");
        EXPECT_EQ(State(), state);
    }
}

TEST_F(HexEdit, AClickFirstTakesWhatIsBeingComposedWhereItWasComposed) {
    editor.SetViewSettings({.CharCode = TextCode::ShiftJis});
    editor.SetData(CopyBytes("abcd"));
    ClickOn(CellOf(1, HexColumn::Text));
    // Text still being composed, not yet committed. The click must first insert it at byte 1,
    // where it was begun; done the other way round, it would land at the clicked cell.
    QInputMethodEvent composing("あ", {});
    QApplication::sendEvent(&editor, &composing);
    ClickOn(CellOf(3, HexColumn::Text));
    EXPECT_EQ(State(), "6182A0|626364");
}

TEST_F(HexEdit, TheMousePlacesTheCaretAndSelects) {
    editor.SetData({0xAA, 0xBB, 0xCC, 0xDD});
    QWidget* canvas = editor.viewport();

    ClickOn(CellOf(1, HexColumn::Hex, 1));
    Press("7");
    EXPECT_EQ(State(), "AAB7|CCDD");
    // The caret stood at byte 2, and that byte is included although the selection extends
    // backwards from it.
    ClickOn(CellOf(0), Qt::ShiftModifier);
    EXPECT_EQ(State(), "[|AAB7CC]DD");
    ClickOn(CellOf(3).translated(0, -editor.Layout().Cell().Height));
    EXPECT_EQ(State(), "[|AAB7CC]DD") << "the header takes no click";
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, CellOf(3).center());
    EXPECT_EQ(State(), "AAB7CC[DD]|");

    QTest::mousePress(canvas, Qt::LeftButton, {}, CellOf(1).center());
    // A drag stays in the column it began in. The text cell of byte 0 lies to the right of the
    // digits, so it counts as the end of the row, and the selection runs from byte 1 to the last
    // one. Del has no effect while the button is down.
    QTest::mouseMove(canvas, CellOf(0, HexColumn::Text).center());
    Press("Del");
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, CellOf(0, HexColumn::Text).center());
    EXPECT_EQ(State(), "AA[B7CCDD]|");
    EXPECT_EQ(Cursor().Caret.Column, HexColumn::Hex);
}

TEST_F(HexEdit, ADragOutsideKeepsScrollingAndSurvivesShrinkingData) {
    editor.SetData(Bytes(4096));
    QWidget* canvas = editor.viewport();
    const QPoint below(CellOf(0).x(), canvas->height() + 20);

    QTest::mousePress(canvas, Qt::LeftButton, {}, CellOf(40).center());
    QTest::mouseMove(canvas, below);
    const int row = editor.Layout().FirstRow();
    // The mouse no longer moves, so the view must scroll by itself while the wait lets events run.
    EXPECT_TRUE(WaitUntil([&] { return editor.Layout().FirstRow() > row; }));
    EXPECT_EQ(Cursor().Selection.Begin, 40);

    // The drag began at byte 40, and now two bytes remain. Painting and releasing must cope with
    // that, and the selection ends up within the new data.
    std::jthread([&] { editor.SetData({0xAA, 0xBB}); }).join();
    canvas->repaint();
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, below);
    EXPECT_EQ(State(), "[AABB]|");
}

TEST_F(HexEdit, AClickThatBringsTheFocusHitsTheByteThatWasSeen) {
    editor.SetData(Bytes(4096));
    editor.verticalScrollBar()->setValue(100);
    editor.clearFocus();
    // Byte 1602 is 100 * 16 + 2, in the top row, while the caret is still at the start. If gaining
    // the focus scrolled to the caret first, the click would hit another byte.
    ClickOn(CellOf(1602));
    EXPECT_EQ(Cursor().Caret.Index, 1602);
    EXPECT_EQ(editor.Layout().FirstRow(), 100);
}

TEST_F(HexEdit, ManyReplacementsByAWorkerShareOneRedraw) {
    // Clears what is left from showing the window, so that the spy counts only what the worker
    // causes.
    QApplication::processEvents();
    const QSignalSpy redraws(&editor, &CHexEdit::StateChanged);
    for (const int expected : {1, 2}) {
        std::jthread([&] {
            for (int size = 1; size <= 100; ++size) {
                editor.SetData(Bytes(size));
            }
        }).join();
        // The new bytes can be read at once, but the signal waits for the event loop, which was
        // blocked during the join. The second round must bring one signal more, so a request
        // already served may not hold back later ones.
        EXPECT_EQ(editor.GetData().size(), 100U);
        QApplication::processEvents();
        EXPECT_EQ(redraws.size(), expected);
    }
}

TEST_F(HexEdit, AddressesWidenBeyond64KiBUntilTheSettingsAreSetAgain) {
    editor.SetViewSettings({.AddressDigits = 4});
    editor.SetData(Bytes(0x10000));
    EXPECT_EQ(editor.Layout().HexStartColumn(), 6);
    // The inserted byte makes 0x10001, whose last address needs more than four digits. The column
    // moves from 6 to 10 and stays there although undo restores the size.
    Press("1 Ctrl+Z");
    EXPECT_EQ(editor.Layout().HexStartColumn(), 10);
    editor.SetViewSettings({.AddressDigits = 4});
    EXPECT_EQ(editor.Layout().HexStartColumn(), 6);
}

TEST_F(HexEdit, TheFirstMarkerColoursAByteAndGivesItsTip) {
    editor.SetViewSettings({.BackColor = 0x111111, .TextColor = 0x222222});
    editor.SetData(Bytes(6, ' '));
    editor.AddMarker({-1, 9, 0x333333, 0x444444, "never"});
    editor.AddMarker({1, 2, 0x555555, 0x666666, "first"});
    // Start plus length exceeds the 32-bit range here, yet the marker must simply reach to the end
    // of the data.
    editor.AddMarker({2, INT32_MAX, 0x777777, 0x888888, "second"});
    Press("End Shift+Left");

    std::vector<ColorRef> backgrounds;
    for (ByteIndex index = 0; index < 7; ++index) {
        backgrounds.push_back(BackgroundOf(CellOf(index, HexColumn::Text)));
    }
    // Byte 2 belongs to two markers and takes the colour of the one added earlier. Byte 5 is
    // selected, so its marker's text colour 0x777777 becomes the background. Index 6 is behind the
    // data and shows the plain background, untouched by the marker that runs on.
    EXPECT_EQ(backgrounds,
              (std::vector<ColorRef>{0x111111, 0x666666, 0x666666, 0x888888, 0x888888, 0x777777, 0x111111}));

    for (const auto& [index, tip] : {std::pair{2, "first"}, {3, "second"}}) {
        QHelpEvent rest(QEvent::ToolTip, CellOf(index).center(), {});
        QApplication::sendEvent(editor.viewport(), &rest);
        EXPECT_EQ(QToolTip::text(), tip);
    }
}

TEST_F(HexEdit, ACharacterAtTheEndOfARowContinuesOnTheNextEvenWhenThatIsTheTop) {
    editor.SetViewSettings({.CharCode = TextCode::ShiftJis});
    // Without the focus, no caret gets into the pictures compared below.
    editor.clearFocus();
    // The first 漢 fills bytes 2 and 3. With 11 blanks after it, the second fills bytes 15 and 16,
    // so its halves fall on two rows.
    editor.SetData(CopyBytes(ToCp932("  漢" + QString(11, ' ') + "漢" + QString(4000, ' '))));
    const QImage left = PictureOf(CellOf(2, HexColumn::Text));
    const QImage right = PictureOf(CellOf(3, HexColumn::Text));
    // Two equal pictures, such as two blank cells, would make the comparisons below meaningless.
    ASSERT_NE(left, right);

    EXPECT_EQ(PictureOf(CellOf(15, HexColumn::Text)), left);
    // Row 0 is now out of sight, so drawing byte 16 correctly depends on looking at the byte
    // before the first visible one.
    editor.verticalScrollBar()->setValue(1);
    EXPECT_EQ(PictureOf(CellOf(16, HexColumn::Text)), right);
}

}  // namespace
}  // namespace kestrune::test
