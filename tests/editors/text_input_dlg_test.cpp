/*
 * Drives the text dialog with key strokes, the clipboard and drops, and compares the bytes that it
 * would hand back. The box edits Unicode text, yet the bytes behind untouched characters have to
 * survive, so the samples use bytes that a plain trip through Unicode would alter. The choice of
 * line end outlives a dialog, so a test that depends on it sets it first or relies on the one set
 * before.
 */
#include "editors/text/text_input_dlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

TEST(TextInput, PastingFromAnEmptyClipboardLeavesTheTextAsItWas) {
    // What a clipboard that nobody owns offers on X.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    CTextInputDlg dialog(ShownText(CopyBytes("ab\r\nc"), TextCode::ShiftJis));
    ShowActive(dialog);
    auto& text = Find<QPlainTextEdit>(dialog, "text");
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(dialog.Text(), "ab\r\nc");

    // A paste that does work, with the same key, shows that the checks above did not pass merely
    // because the keys went unheard.
    QGuiApplication::clipboard()->setText("x");
    text.moveCursor(QTextCursor::End);
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.Text(), "ab\r\ncx");
}

TEST(TextInput, WhatTheBoxDoesChangesOnlyTheBytesThatItTouches) {
    // Both pairs are second codes for characters that code page 932 also has elsewhere. Encoded
    // afresh from Unicode, 87 90 would become 81 E0 and ED 40 would become FA 5C.
    const std::string data = "\x87\x90\x41\r\n\xED\x40";
    CTextInputDlg dialog(ShownText(CopyBytes(data), TextCode::ShiftJis));
    ShowActive(dialog);
    // Index 0 is CR LF. Without this, a choice left by an earlier dialog could change the line end
    // in the data.
    Find<QComboBox>(dialog, "line_end").setCurrentIndex(0);
    auto& text = Find<QPlainTextEdit>(dialog, "text");
    const auto dataNow = [&] { return std::string(AsText(dialog.Data())); };
    EXPECT_EQ(dataNow(), data);

    text.moveCursor(QTextCursor::End);
    QTest::keyClicks(&text, "xy");
    QTest::keyClick(&text, Qt::Key_Backspace);
    EXPECT_EQ(dataNow(), data + "x");
    // Two steps take back three key strokes: the first brings back the y, the second removes x and
    // y together.
    QTest::keyClick(&text, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dataNow(), data);

    QGuiApplication::clipboard()->setText("p\nq");
    text.moveCursor(QTextCursor::Start);
    QTest::keyClick(&text, Qt::Key_Right);
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_Return);
    // The LF from the clipboard and the Return key both end up as CR LF, and the paste between the
    // first pair and the A leaves the bytes on either side alone.
    EXPECT_EQ(dataNow(), "\x87\x90p\r\nq\r\nA\r\n\xED\x40");

    text.selectAll();
    QTest::keyClick(&text, Qt::Key_Delete);
    EXPECT_EQ(dataNow(), "");
    // Undo has to bring back the original bytes and not just the characters, although the box was
    // empty in between.
    QTest::keyClick(&text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dataNow(), "\x87\x90p\r\nq\r\nA\r\n\xED\x40");
}

TEST(TextInput, APieceCutOrCopiedInTheBoxKeepsItsBytesInThatBoxAlone) {
    const std::string data = "\x85\x40\x7A\r\nAB";  // The first byte stands for no character.
    CTextInputDlg dialog(ShownText(CopyBytes(data), TextCode::ShiftJis));
    ShowActive(dialog);
    auto& text = Find<QPlainTextEdit>(dialog, "text");
    const auto dataNow = [&] { return std::string(AsText(dialog.Data())); };

    // After the cut no character of the text is left in the box, so the paste has to find the
    // bytes of the piece again.
    text.selectAll();
    QTest::keyClick(&text, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClicks(&text, "x");
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dataNow(), "x" + data);

    QTextCursor piece(text.document());
    // Position 0 is the typed x, 1 the byte 85 and 2 the @ whose code is 40, so the piece from 1
    // to 3 is 85 40.
    piece.setPosition(1);
    piece.setPosition(3, QTextCursor::KeepAnchor);
    text.setTextCursor(piece);
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    text.moveCursor(QTextCursor::End);
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dataNow(), "x" + data + "\x85\x40");

    QTextCursor start(text.document());
    ASSERT_TRUE(Drop(*text.viewport(), text.cursorRect(start).center(), *QGuiApplication::clipboard()->mimeData()));
    EXPECT_EQ(dataNow(), "\x85\x40x" + data + "\x85\x40");

    // The same text in another box is another text, whose pieces the first one does not know.
    CTextInputDlg other(ShownText(CopyBytes(data), TextCode::ShiftJis));
    ShowActive(other);
    auto& otherText = Find<QPlainTextEdit>(other, "text");
    otherText.moveCursor(QTextCursor::End);
    QTest::keyClick(&otherText, Qt::Key_V, Qt::ControlModifier);
    // Here the character shown for 85 is plain text without a Shift JIS code and is written as a
    // question mark.
    EXPECT_EQ(AsText(other.Data()), data + "?\x40");
}

TEST(TextInput, WhatIsTypedIsTextAndEveryLineEndIsTheOneShown) {
    const auto open = [](const std::string& data) {
        auto dialog = std::make_unique<CTextInputDlg>(ShownText(CopyBytes(data), TextCode::ShiftJis));
        ShowActive(*dialog);
        Find<QPlainTextEdit>(*dialog, "text").moveCursor(QTextCursor::End);
        return dialog;
    };
    auto dialog = open("a\r\nb");
    // This reference dies with its dialog, which the second opening replaces, so the box is looked
    // up again from then on.
    auto& lineEnd = Find<QComboBox>(*dialog, "line_end");
    lineEnd.setCurrentIndex(1);
    EXPECT_EQ(AsText(dialog->Data()), "a\nb");
    dialog->reject();

    // The choice of the last opening, which the box shows, stands for the line ends of the data too.
    dialog = open("a\r\nb");
    EXPECT_EQ(Find<QComboBox>(*dialog, "line_end").currentText(), "LF");
    auto& text = Find<QPlainTextEdit>(*dialog, "text");
    QTest::keyClick(&text, Qt::Key_Return);
    // Braille has no code in Shift JIS, so these two become question marks. Each character is a
    // single QChar and so one key event.
    for (const QChar typed : QString::fromUtf8("⣿⠁c")) {
        QTest::sendKeyEvent(QTest::Click, &text, Qt::Key_unknown, typed, Qt::NoModifier);
    }
    EXPECT_EQ(AsText(dialog->Data()), "a\nb\n??c");
    // Switching back also changes the line end that was typed while LF was chosen.
    Find<QComboBox>(*dialog, "line_end").setCurrentIndex(0);
    EXPECT_EQ(AsText(dialog->Data()), "a\r\nb\r\n??c");
    dialog->reject();
}

}  // namespace
}  // namespace kestrune::test
