#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "editors/controls/multi_line_field.h"
#include "editors/text/text_input_dlg.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

constexpr int kLongLine = 2000;
const QString kDragged = "BBBBBBBBBB";

/// A line far longer than the box can show, a short one below it, and enough lines after them that the box, scrolled
/// to its end, shows only the last rows of the long one.
QString TextBelowALongLine() {
    return QString(kLongLine, 'A') + '\n' + kDragged + QString("\nCCCCCCCCCC").repeated(5);
}

/// Drops the short line's text a few characters before the end of the long line, on a row that is in view while the
/// top of that line is not: Qt's own drop would show the cursor on a layout that knows no line for its new place.
void DropBeforeTheEndOfTheLongLine(QPlainTextEdit& box) {
    QApplication::clipboard()->setText(TextBelowALongLine());
    box.paste();
    ASSERT_GT(box.verticalScrollBar()->value(), 0);
    QTextCursor target(box.document());
    target.setPosition(kLongLine - 4);
    const QRect row = box.cursorRect(target);
    ASSERT_TRUE(box.viewport()->rect().contains(row.center()));

    QMimeData dragged;
    dragged.setText(kDragged);
    EXPECT_TRUE(Drop(*box.viewport(), row.center(), dragged));
    const QString longLine = box.document()->firstBlock().text();
    EXPECT_EQ(longLine.size(), kLongLine + kDragged.size());
    EXPECT_EQ(longLine.indexOf(kDragged), kLongLine - 4);
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect().center()));
}

TEST(TextBoxes, TakeADropOnALineWhoseTopIsOutOfView) {
    CTextInputDlg dialog(ShownText({}, TextCode::ShiftJis));
    ShowActive(dialog);
    DropBeforeTheEndOfTheLongLine(Find<QPlainTextEdit>(dialog, "text"));

    MultiLineField field("field", 4096);
    field.resize(560, 300);
    ShowActive(field);
    DropBeforeTheEndOfTheLongLine(field);
}

}  // namespace
}  // namespace kestrune::test
