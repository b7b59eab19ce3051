#include "editors/text/text_input_dlg.h"

#include <QClipboard>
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
    CTextInputDlg dialog("ab\r\nc", TextCode::ShiftJis);
    ShowActive(dialog);
    auto& text = Find<QPlainTextEdit>(dialog, "text");
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(dialog.Text(), "ab\r\nc");

    QGuiApplication::clipboard()->setText("x");
    text.moveCursor(QTextCursor::End);
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.Text(), "ab\r\ncx");
}

}  // namespace
}  // namespace kestrune::test
