/*
 * Drives a shown editor with keys, mouse, wheel, input method and clipboard, then checks its text,
 * caret, scroll position and painted pixels. Key tests are tables: Check sets up each state with
 * SetState, plays the keys through Press and compares the result with what State reads back.
 * Columns count bytes of code page 932, so a full-width character takes two, and the caret must
 * not stop between them. Colours are read from the display itself, which needs the window to be
 * visible.
 */
#include "editors/script/color_edit_wnd.h"

#include <clocale>
#include <random>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "editors/script/lua_colorizer.h"
#include "platform/ui/conversions.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

/// The editor has room for 10 lines of 40 columns, and a neighbour that could take the focus.
/// A state is its text with '|' at the caret and, if something is selected, '^' at the anchor.
class ScriptEditor : public testing::Test {
protected:
    struct KeyCase {
        const char* Before;
        const char* Keys;
        const char* After;
    };

    void SetUp() override {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(&editor);
        column->addWidget(&neighbour);
        editor.AddCharWidth(2);
        ShowActive(editor);
        // The editor is already shown, so the difference between its size and its viewport's is
        // what the frame and scroll bars take. The width of a 41st column makes room for the left
        // margin beside the 40 usable ones.
        editor.setFixedSize(editor.size() - editor.viewport()->size() +
                            QSize(41 * view.ColumnWidth, 10 * view.LineHeight));
        // The window grows around the resized editor only as events run, and a click outside it
        // would miss. A failure here keeps the test body from running.
        ASSERT_TRUE(WaitUntil([&] { return window.rect().contains(editor.geometry()); }));
    }

    /// Keys as a menu writes them, with spaces between them.
    void Press(const QString& keys) {
        for (const QString& name : keys.split(' ', Qt::SkipEmptyParts)) {
            // QTest types a letter without Shift in lower case, so B turns "a|" into "ab|".
            const QKeyCombination key = QKeySequence(name)[0];
            QTest::keyClick(&editor, key.key(), key.keyboardModifiers());
        }
    }

    // A fraction aims within a cell, as 0.7 does in the first one. Columns are those of the text,
    // so the scroll position is taken off here. The 2 pixels keep the point off the line's upper
    // edge.
    QPoint PointAt(double column, int line) const {
        return {TextView::kMargin + static_cast<int>((column - view.FirstColumn) * view.ColumnWidth), view.Y(line) + 2};
    }

    void ClickAt(double column, int line, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, modifiers, PointAt(column, line));
    }

    // The event says the left button is down even if no press came before, so the editor itself
    // has to know whether a drag is on. The point may lie outside the viewport.
    void DragTo(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(editor.viewport(), &move);
    }

    // The distance is in eighths of a degree: 120 is one notch of a common wheel, and a positive
    // turn scrolls up.
    void TurnWheel(int distance, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent wheel({}, {}, {}, {0, distance}, {}, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &wheel);
    }

    // Sends only text still being composed and commits nothing, so the document must not change.
    void Compose(const QString& text) {
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(&editor, &composing);
    }

    // Reaches the state by a click at the anchor and a Shift+click at the caret; without '^' both
    // hit the caret and select nothing. The marks cannot be part of the text itself, and both
    // places must be in view.
    void SetState(const QString& state) {
        const auto plain = [](QString text) { return ToCp932(text.remove('|').remove('^')); };
        const auto clickMark = [&](QChar mark, Qt::KeyboardModifiers modifiers) {
            // The column is the number of bytes before the mark on its line: 2 for "ラ|a". The
            // other mark may stand further left, so plain takes it out before counting.
            const QStringList lines = state.left(state.indexOf(mark)).split('\n');
            ClickAt(static_cast<int>(plain(lines.last()).size()), static_cast<int>(lines.size()) - 1, modifiers);
        };
        // Backspace takes the added line break off again. That is an edit, so without ClearHistory
        // a Ctrl+Z in a test could bring the break back.
        editor.SetText(plain(state) + "\n");
        Press("Ctrl+End Backspace Ctrl+Home");
        editor.ClearHistory();
        clickMark(state.contains('^') ? '^' : '|', {});
        clickMark('|', Qt::ShiftModifier);
        ASSERT_EQ(State(), state);
    }

    QString State() const {
        const CColorTextBuffer& lines = editor.Document().Lines();
        const TextSelection& selection = editor.Document().Selection();
        // Equal ends are not backwards, so an empty selection gets a single '|'. In "abcd", a
        // caret at 1 and an anchor at 3 give "a|bc^d".
        const bool backwards = selection.Caret < selection.Anchor;
        QString state = ToQString(lines.TextBetween({}, selection.Start()));
        if (!selection.IsEmpty()) {
            state += (backwards ? "|" : "^") + ToQString(editor.Document().SelectedText());
        }
        state += (backwards ? "^" : "|") + ToQString(lines.TextBetween(selection.End(), lines.EndOfText()));
        return state.remove('\r');
    }

    void Check(std::initializer_list<KeyCase> cases) {
        // Text and history start afresh for each case, but the clipboard carries over to the next.
        for (const auto& [before, keys, after] : cases) {
            SetState(before);
            Press(keys);
            EXPECT_EQ(State(), after) << keys << " on " << before;
        }
    }

    // The empty line after the last break counts too: 25 and 100 make 24 lines of 100 columns and
    // one empty line.
    void LoadLines(int count, int width) { editor.SetText(ToCp932((QString(width, 'x') + '\n').repeated(count - 1))); }

    /// What has really been painted, which is stale where a repaint was forgotten.
    QImage Screen() {
        // Repaints already asked for are carried out first, so what is still stale afterwards had
        // none pending.
        QApplication::processEvents();
        const QRect area(editor.viewport()->mapTo(&window, QPoint()), editor.viewport()->size());
        return window.screen()->grabWindow(window.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    }

    /// The colour of the cells that is furthest from white.
    QColor InkIn(int column, int line, int width = 1) {
        // One pixel is left out on either side, so that marks on the cell borders do not count.
        // Blank cells give white.
        const QImage cells =
            Screen().copy(view.X(column) + 1, view.Y(line), width * view.ColumnWidth - 2, view.LineHeight);
        QColor ink = Qt::white;
        for (int pixel = 0; pixel < cells.width() * cells.height(); ++pixel) {
            const QColor color = cells.pixelColor(pixel % cells.width(), pixel / cells.width());
            ink = color.lightness() < ink.lightness() ? color : ink;
        }
        return ink;
    }

    CLuaColorizer colorizer;
    // The layout makes the editor and the neighbour children of the window. They are declared
    // after it and so destroyed first; the other way round, the window would delete children that
    // are not on the heap.
    QWidget window;
    ColorEditWnd editor{4};
    QLineEdit neighbour;
    // Refers to the editor's own view, so it follows each scroll; it has to be declared after the
    // editor.
    const TextView& view = editor.View();
};

// Up and Down keep the byte column but step back out of a character: column 3 above "abc|d" is
// inside the second ラ and becomes 2. The column is not remembered across a short line, so two
// Downs from column 3 over "d" end at column 1. Right drops a selection and still moves on from
// the caret.
TEST_F(ScriptEditor, KeysMoveTheCaretByWholeCharacters) {
    // Both bytes of ラ look like lead bytes, and the second one of ア is a letter.
    Check({
        {"ラa|", "Left", "ラ|a"},
        {"aララ|", "Left Left", "a|ララ"},
        {"|ラa", "Right", "ラ|a"},
        {"a\n|b", "Left", "a|\nb"},
        {"a|\nb", "Right", "a\n|b"},
        {"|a", "Left Up", "|a"},
        {"a|", "Right Down", "a|"},
        {"ララ\nabc|d", "Up", "ラ|ラ\nabcd"},
        {"abc|\nd\nefg", "Down Down", "abc\nd\ne|fg"},
        {"ララ\n\nabc|", "PgUp", "ラ|ラ\n\nabc"},
        {"abc|\n\nララ", "PgDown", "abc\n\nラ|ラ"},
        {"ab\nc|d\nef", "Home", "ab\n|cd\nef"},
        {"ab\nc|d\nef", "End", "ab\ncd|\nef"},
        {"ab\nc|d\nef", "Ctrl+Home", "|ab\ncd\nef"},
        {"ab\nc|d\nef", "Ctrl+Shift+End", "ab\nc^d\nef|"},
        {"|ラab", "Shift+Right", "^ラ|ab"},
        {"^ラ|ab", "Right", "ラa|b"},
        {"ab\nc|d", "Shift+Up", "a|b\nc^d"},
        {"a|b\nc", "Ctrl+A", "^ab\nc|"},
    });
}

TEST_F(ScriptEditor, WordMovesPassSpacesAndThenLettersOrElseOneCharacter) {
    // One character is passed only if there were neither spaces nor letters: "a(  |d" stops after
    // the bracket, while "ab(|" passes it. Half-width kana and digits count as letters, but '_'
    // and full-width kana do not. A line break is a step of its own.
    Check({
        {"a bc|d", "Ctrl+Left", "a |bcd"},
        {"a bc  |d", "Ctrl+Left", "a |bc  d"},
        {"a(  |d", "Ctrl+Left", "a(|  d"},
        {"ab(|", "Ctrl+Left", "ab|("},
        {"アab|", "Ctrl+Left", "ア|ab"},
        {"アア|", "Ctrl+Left", "ア|ア"},
        {"ab\n|c", "Ctrl+Left", "ab|\nc"},
        {"a\nbc|", "Ctrl+Left", "a\n|bc"},
        {"|  ab c", "Ctrl+Right", "  ab| c"},
        {"|a_b", "Ctrl+Right Ctrl+Right", "a_|b"},
        {"|アab", "Ctrl+Right", "ア|ab"},
        {"|ﾀｲﾏｰ1 a", "Ctrl+Shift+Right", "^ﾀｲﾏｰ1| a"},
        {"a|\nbc", "Ctrl+Right", "a\n|bc"},
        {"a|", "Ctrl+Right", "a|"},
    });
}

TEST_F(ScriptEditor, KeysEditAtTheCaretOrReplaceTheSelection) {
    // Tab fills with spaces up to the next multiple of 4, so "ab" gets 2 and then 4 more. Return
    // does not repeat the indent, and Shift+Del deletes without a selection as Del does.
    Check({
        {"a|", "B", "ab|"},
        {"a|bc^d", "X", "ax|d"},
        {"ab|c", "Tab Shift+Backtab", "ab      |c"},
        {"a^b\ncde|f", "Tab", "a   |f"},
        {"  a|b", "Return", "  a\n|b"},
        {"a|", "Ctrl+Return Enter", "a\n\n|"},
        {"ラa|", "Backspace", "ラ|"},
        {"aラ|b", "Backspace", "a|b"},
        {"a\n|b", "Backspace", "a|b"},
        {"|a", "Backspace", "|a"},
        {"a|ラb", "Del", "a|b"},
        {"a|\nb", "Shift+Del", "a|b"},
        {"a|", "Del", "a|"},
        {"a|b\nc\nd^e", "Backspace", "a|e"},
        {"a^b|c", "Del", "a|c"},
        {"a|", "Alt+F F5 Ins", "a|"},
    });
    // Tab and Shift+Backtab could have moved the focus to the neighbour.
    EXPECT_TRUE(editor.hasFocus());
}

TEST_F(ScriptEditor, UndoAndRedoBringBackTextCaretAndSelection) {
    // Each typed character is a step. Undoing a replacement selects the old text with the caret at
    // its end, whichever way it was selected before, but undoing a Del leaves no selection.
    // Backspace at the very start drops the redo steps although it removes nothing, while Cut
    // without a selection keeps them. The last case counts on a clipboard without text.
    Check({
        {"|", "A B C Ctrl+Z Ctrl+Z", "a|"},
        {"|", "A Ctrl+Z Ctrl+Z Ctrl+Shift+Z Ctrl+Shift+Z", "a|"},
        {"a|b", "Return Ctrl+Z", "a|b"},
        {"a|b", "Return Ctrl+Z Ctrl+Shift+Z", "a\n|b"},
        {"a\n|b", "Backspace Ctrl+Z", "a\n|b"},
        {"a|b\nc\nd^e", "X Ctrl+Z", "a^b\nc\nd|e"},
        {"a^bc|d", "Del Ctrl+Z", "a|bcd"},
        {"|", "A Ctrl+Z B Ctrl+Shift+Z", "b|"},
        {"|", "A Ctrl+Z Backspace Ctrl+Shift+Z", "|"},
        {"|", "A Del Ctrl+Z", "|"},
        {"|", "A Ctrl+Z Ctrl+X Ctrl+V Ctrl+Shift+Z", "a|"},
    });
}

TEST_F(ScriptEditor, ExchangesPlainTextWithTheClipboard) {
    // The second case has no selection, so neither Copy nor Cut may overwrite what the first one
    // put on the clipboard; the pastes below use it.
    Check({{"a^b\nラ\nc|d", "Ctrl+X", "a|d"}, {"a|", "Ctrl+C Ctrl+X", "a|"}});
    EXPECT_EQ(QApplication::clipboard()->text(), "b\r\nラ\r\nc");
    Check({{"1^2|3", "Ctrl+V", "1b\nラ\nc|3"},
           {"1|3", "Ctrl+V Ctrl+Z", "1|3"},
           {"^ab|", "Ctrl+C Ctrl+V Ctrl+V", "abab|"}});

    // Pasted tabs turn into spaces by column: 3 after the "1", but 4 at the start of the next
    // line. A lone \n also breaks the line, and é, which code page 932 lacks, becomes '?'.
    QApplication::clipboard()->setText("\té\r\n\tb\n");
    Check({{"1|2", "Ctrl+V", "1   ?\n    b\n|2"}, {"1|", "Ctrl+V", "1   ?\n    b\n|"}});

    // A script in UTF-8 holds bytes that code page 932 has no character for; other programs get the text as it
    // shows.
    const std::string utf8 = "x = '\xE3\x81\x82'\r\n";
    editor.SetText(utf8);
    Press("Ctrl+A Ctrl+X");
    EXPECT_EQ(QApplication::clipboard()->text(), ToQString(utf8));
    Press("Ctrl+V");
    // The bytes have to survive the trip through the clipboard, even those its text has no
    // character for.
    EXPECT_EQ(editor.GetText(), utf8);
}

TEST_F(ScriptEditor, LeavesTheWindowItsShortcutsAndTypesOtherControlLetters) {
    int fired = 0;
    for (const char* key : {"Ctrl+Z", "Del", "Ctrl+S"}) {
        new QShortcut(QKeySequence(key), &window, [&fired] { ++fired; });
    }
    SetState("|ab");
    // The editor takes these keys before the window's shortcuts do: two Dels empty the text and
    // the undo brings back "b". Only Ctrl+S, which it has no use for, reaches its shortcut and
    // makes the count 1.
    Press("Del Del Ctrl+Z");
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_S, "\x13", Qt::ControlModifier);
    // Escape and backspace characters typed with Ctrl are ignored, but \x02 goes into the text and
    // must be painted visibly.
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_3, "\x1B", Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_H, "\b", Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_B, "\x02", Qt::ControlModifier);
    EXPECT_EQ(State(), "\x02|b");
    EXPECT_EQ(fired, 1);
    EXPECT_NE(InkIn(0, 0), Qt::white);
}

TEST_F(ScriptEditor, ShowsWhatIsBeingComposedAndTakesEachCharacterAsOneStep) {
    // Copied into a string because a later setlocale call may overwrite the buffer; typing must
    // leave the locale of the process alone.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    SetState("\nab|");
    const QRect caret = editor.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(caret.topLeft() - editor.viewport()->pos(), QPoint(7 + 2 * view.ColumnWidth, view.LineHeight));

    Compose("にほん");
    // Column 3 is the right half of に, which is composed at column 2.
    EXPECT_NE(InkIn(3, 1), Qt::white);
    EXPECT_EQ(State(), "\nab|");
    Compose("");
    EXPECT_EQ(InkIn(3, 1), Qt::white);

    CommitText(editor, "日本ｺﾞ");
    EXPECT_EQ(State(), "\nab日本ｺﾞ|");
    // Four characters were committed in one go, with ﾞ as one of its own, so three undos leave
    // only 日.
    Press("Ctrl+Z Ctrl+Z Ctrl+Z");
    EXPECT_EQ(State(), "\nab日|");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
}

TEST_F(ScriptEditor, TheMouseSetsTheCaretAndDragsASelection) {
    SetState("|abラcd\nef");
    // A click at 0.7 goes to column 1. One at 3.2 falls in the second half of ラ, at columns 2 and
    // 3, and goes back to 2.
    ClickAt(0.7, 0);
    EXPECT_EQ(State(), "a|bラcd\nef");
    ClickAt(3.2, 0);
    EXPECT_EQ(State(), "ab|ラcd\nef");
    ClickAt(30, 8, Qt::ShiftModifier);
    // The button has been released, so this move must not change the selection.
    DragTo(PointAt(0, 0));
    EXPECT_EQ(State(), "ab^ラcd\nef|");

    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, PointAt(2, 0));
    // Unlike the click, a drag to 5.9 stays at column 5. The anchor holds at 2 while the caret
    // crosses it, and points beyond the text are brought to the nearest line and column.
    DragTo(PointAt(5.9, 0));
    EXPECT_EQ(State(), "ab^ラc|d\nef");
    DragTo(PointAt(1, 0));
    EXPECT_EQ(State(), "|ab^ラcd\nef");
    DragTo({-100, 1000});
    EXPECT_EQ(State(), "ab^ラcd\n|ef");
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton);
}

TEST_F(ScriptEditor, ADoubleClickSelectsAWordOrADelimiter) {
    // The second byte of 本 is a brace.
    const std::pair<int, const char*> clicks[] = {
        {3, " |Logput^(1,'日本語') a.b"},  {7, " Logput^(|1,'日本語') a.b"},  {8, " Logput(|1,^'日本語') a.b"},
        {12, " Logput(1,'|日本語^') a.b"}, {30, " Logput(1,'日本語') |a.b^"},
    };
    SetState("| Logput(1,'日本語') a.b");
    for (const auto& [column, expected] : clicks) {
        QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, PointAt(column, 0));
        EXPECT_EQ(State(), expected);
    }
}

TEST_F(ScriptEditor, TheContextMenuOffersWhatCanAct) {
    const auto openMenu = [this] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {}, {});
        QApplication::sendEvent(editor.viewport(), &event);
        QStringList items;
        // The menu must open without blocking, or sendEvent would not return while it is up.
        // Separators have no text and show as empty items.
        for (const QAction* action : QApplication::activePopupWidget()->actions()) {
            items << (action->isEnabled() ? action->text() : "off");
        }
        QApplication::activePopupWidget()->close();
        return items.join(',');
    };
    SetState("|ab");
    EXPECT_EQ(openMenu(), "off,off,,off,off,off,,Select &All\tCtrl+A");
    // Leaves something for each item: X to undo, Y to redo, a selection, and text on the
    // clipboard.
    Press("X Y Ctrl+Z Ctrl+A Ctrl+C");
    EXPECT_EQ(openMenu(),
              "Undo\tCtrl+Z,Redo\tCtrl+Shift+Z,,Cut\tCtrl+X,&Copy\tCtrl+C,Paste\tCtrl+V,,Select &All\tCtrl+A");
    Find<QAction>(editor, "cut").trigger();
    EXPECT_EQ(State(), "|");

    // As the Menu key does.
    Press("Shift+F10");
    ASSERT_TRUE(QApplication::activePopupWidget());
    EXPECT_EQ(QApplication::activePopupWidget()->parent(), &editor);
    EXPECT_EQ(State(), "|");
    QApplication::activePopupWidget()->close();
}

TEST_F(ScriptEditor, TellsOfEditsAndOfTheFocus) {
    const QSignalSpy changed(&editor, &ColorEditWnd::TextChanged);
    const QSignalSpy gained(&editor, &ColorEditWnd::FocusGained);
    const QSignalSpy lost(&editor, &ColorEditWnd::FocusLost);
    Press("Backspace A Ctrl+Z");
    // Backspace in the empty editor also counts as a change, though it removes nothing.
    EXPECT_EQ(changed.size(), 3);
    Press("Ctrl+Z Ctrl+X Left Ctrl+A");
    EXPECT_EQ(changed.size(), 3);

    neighbour.setFocus();
    EXPECT_EQ(lost.size(), 1);
    // The caret stood at this pixel column and must be gone without the focus.
    EXPECT_EQ(Screen().pixelColor(TextView::kMargin, 2), Qt::white);
    ClickAt(0, 0);
    EXPECT_EQ(gained.size(), 1);
}

TEST_F(ScriptEditor, TheViewFollowsTheCaret) {
    const auto expectView = [this](const char* keys, int line, int column) {
        Press(keys);
        EXPECT_EQ(std::pair(view.FirstLine, view.FirstColumn), std::pair(line, column)) << keys;
        EXPECT_EQ(editor.verticalScrollBar()->value(), line) << keys;
        EXPECT_EQ(editor.horizontalScrollBar()->value(), column) << keys;
    };
    LoadLines(25, 100);
    expectView("Down Down Down Down Down Down Down Down Down", 0, 0);
    expectView("Down", 1, 0);
    // Column 100 comes into view with 10 columns to spare, as 61 would have been enough.
    expectView("End", 1, 70);
    // Page keys move the caret by 10 lines and put its line on top, here 20, and then 24 as the
    // last one.
    expectView("Home PgDown", 20, 0);
    expectView("PgDown", 24, 0);
    expectView("Up", 23, 0);
    expectView("PgUp", 13, 0);
    expectView("X Ctrl+Home Ctrl+Z", 13, 0);
    expectView("Ctrl+A", 15, 0);
    expectView("Ctrl+X", 0, 0);
    EXPECT_EQ(editor.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(editor.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ScriptEditor, TheScrollBarsAndTheWheelStopAtTheLastPage) {
    LoadLines(22, 100);
    // Each step starts where the last one ended. A page is 7 lines or 30 columns, and the ends are
    // 22 - 10 = 12 lines and 100 - 40 = 60 columns.
    const std::tuple<QScrollBar::SliderAction, int, int> steps[] = {
        {QScrollBar::SliderSingleStepAdd, 1, 1}, {QScrollBar::SliderPageStepAdd, 8, 31},
        {QScrollBar::SliderPageStepAdd, 12, 60}, {QScrollBar::SliderPageStepSub, 5, 30},
        {QScrollBar::SliderToMaximum, 12, 60},   {QScrollBar::SliderToMinimum, 0, 0},
    };
    for (const auto& [action, line, column] : steps) {
        editor.verticalScrollBar()->triggerAction(action);
        editor.horizontalScrollBar()->triggerAction(action);
        EXPECT_EQ(std::pair(view.FirstLine, view.FirstColumn), std::pair(line, column));
    }

    // Small turns add up: -59 does nothing, -60 after it scrolls 5 lines, and 40 scrolls on the
    // third time. A large turn is still one move of 5 lines, so 360 goes from 7 to 2.
    const std::pair<int, int> turns[] = {{120, 0}, {-240, 5}, {-59, 5}, {-60, 10}, {-120, 12},
                                         {40, 12}, {40, 12},  {40, 7},  {360, 2}};
    for (const auto& [distance, line] : turns) {
        TurnWheel(distance);
        EXPECT_EQ(view.FirstLine, line) << distance;
    }
    TurnWheel(120, Qt::ControlModifier);
    EXPECT_EQ(editor.verticalScrollBar()->value(), 2);
}

TEST_F(ScriptEditor, PaintsEachCharacterInItsColourAndCells) {
    colorizer.Keywords1 = {"HH"};
    editor.SetColorizer(colorizer);
    editor.SetSelectionBackColor(0x0000FF);
    SetState("HH --■\n■ ^  |");
    // Letters are thin and their edges blend with the background, so only the hue is compared; the
    // solid ■ allows exact colours.
    const auto isMostly = [](const QColor& color, int hue) { return std::abs(color.hue() - hue) < 30; };
    EXPECT_TRUE(isMostly(InkIn(0, 0, 2), 240));
    EXPECT_EQ(InkIn(5, 0, 2), QColor(0, 150, 0));
    EXPECT_EQ(InkIn(1, 1), Qt::black);
    EXPECT_EQ(InkIn(2, 1), Qt::white);
    EXPECT_EQ(InkIn(3, 1), Qt::red);

    editor.SetText(ToCp932("■" + QString(60, ' ')));
    // Column 0 is now left of the first one shown and must stay white, while the right half of ■
    // in column 1 is still painted.
    editor.horizontalScrollBar()->setValue(1);
    EXPECT_EQ(InkIn(0, 0), Qt::white);
    EXPECT_EQ(Screen().pixelColor(view.X(1) + 1, view.LineHeight / 2), Qt::black);
}

TEST_F(ScriptEditor, ALongRandomRunKeepsCharactersWholeTheScreenTrueAndItsWayBack) {
    const QStringList keys = QString(
                                 "Left Right Up Down PgUp PgDown Home End Ctrl+Left Ctrl+Right Shift+Left Shift+Up "
                                 "Shift+Down Ctrl+Shift+Right Backspace Del Return Tab A - Space Ctrl+C Ctrl+X "
                                 "Ctrl+V Ctrl+Z Ctrl+Shift+Z")
                                 .split(' ');
    const QStringList words{"ラ", "ア", "本", "表", "ﾗ", "通知a"};
    // A blinking caret could differ between the two pictures compared below.
    QApplication::setCursorFlashTime(0);
    editor.SetColorizer(colorizer);
    SetState("|-- 受信ラa\nif ラララ then\n  ﾀｲﾏｰ('表')\nend");
    const std::string start = editor.GetText();

    // The fixed seed gives the same run every time, so a reported step can be reached again.
    std::mt19937 random(5);
    for (int step = 0; step < 4000; ++step) {
        if (const auto choice = random() % 10; choice < 2) {
            CommitText(editor, words[random() % words.size()]);
        } else if (choice == 2) {
            // Drawn in a statement of its own because the order in which arguments are evaluated
            // is not fixed, and the run would then depend on the compiler.
            const int column = view.FirstColumn + random() % 20;
            ClickAt(column, view.FirstLine + random() % 10);
        } else {
            Press(keys[random() % keys.size()]);
        }
        // Half a character on either side of the caret or the anchor converts to '?'.
        ASSERT_FALSE(State().contains('?')) << "step " << step;
        if (step < 500) {
            // grab() paints the viewport anew, so a difference means that the step left a stale
            // part on the screen.
            ASSERT_EQ(Screen(), editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32)) << step;
        }
    }

    // A new edit drops the steps that could be redone. Without it, a run ending in Ctrl+Z would
    // let the redo loop go past the text kept in end.
    Press("A");
    const std::string end = editor.GetText();
    while (editor.Document().CanUndo()) {
        editor.Undo();
    }
    EXPECT_EQ(editor.GetText(), start);
    while (editor.Document().CanRedo()) {
        editor.Redo();
    }
    EXPECT_EQ(editor.GetText(), end);
}

}  // namespace
}  // namespace kestrune::test
