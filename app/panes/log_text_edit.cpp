#include "app/panes/log_text_edit.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include "editors/hex/hex_edit_dump.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/conversions.h"
#include "platform/ui/fixed_font.h"

namespace kestrune {
namespace {

/// More characters than any line of the view shows.
constexpr qsizetype kLongerThanALine = 256;

/// The most characters that stand between two places where a line may break.
qsizetype LongestUnbreakable(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    for (qsizetype last = 0, next = breaks.toNextBoundary(); next >= 0; last = next, next = breaks.toNextBoundary()) {
        longest = std::max(longest, next - last);
    }
    return longest;
}

}  // namespace

CLogTextEdit::CLogTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);

    const auto focusAnd = [this](void (QPlainTextEdit::*run)()) {
        return [this, run] {
            setFocus();
            (this->*run)();
        };
    };
    commands_.Add(Command::SelectAll, focusAnd(&QPlainTextEdit::selectAll), [this] { return !document()->isEmpty(); });
    commands_.Add(Command::Copy, focusAnd(&QPlainTextEdit::copy), [this] { return textCursor().hasSelection(); });
    commands_.Add(Command::Properties, [this] { emit PropertiesRequested(); });
    for (const Command needsBytes :
         {Command::DataAnalysis, Command::Marker, Command::MarkerInfo, Command::SaveAs, Command::SendToEditor}) {
        commands_.Add(needsBytes, [] {})->setEnabled(false);
    }
    commands_.Action(Command::SaveAs)->setText(CHexEditDump::kSaveAsText);

    connect(this, &QPlainTextEdit::textChanged, this, &CLogTextEdit::UpdateCommands);
    connect(this, &QPlainTextEdit::selectionChanged, this, &CLogTextEdit::UpdateCommands);
}

void CLogTextEdit::SetViewSettings(const HexViewSettings& view) {
    QPalette colors;
    colors.setColor(QPalette::Base, ToQColor(view.BackColor));
    colors.setColor(QPalette::Text, ToQColor(view.TextColor));
    setPalette(colors);
    setFont(FixedFont(view.FontHeight));
}

void CLogTextEdit::SetText(const QString& text) {
    // Qt wraps a word that is longer than the line in a time that grows with the square of its length: a script may
    // log a megabyte without a space. Such a word is broken wherever the line ends all the same, so a text that has
    // one is broken anywhere from the start.
    const QTextOption::WrapMode mode = LongestUnbreakable(text) > kLongerThanALine
                                           ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (mode != wordWrapMode()) {
        clear();  // Or the old text would be wrapped anew first.
        setWordWrapMode(mode);
    }
    setPlainText(text);
}

void CLogTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    setFocus();
    ShowContextMenu(*this, *event, commands_.Actions(CHexEditDump::kMenu));
}

void CLogTextEdit::keyPressEvent(QKeyEvent* event) {
    if (IsContextMenuKey(*event)) {
        RequestContextMenu(*this);
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void CLogTextEdit::timerEvent(QTimerEvent* event) {
    // The only timer here scrolls a selection that was dragged out of the view, until the view hears the button go
    // up. When a dialog took the mouse meanwhile, the view never does, and the timer would go on at full speed.
    if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        const QPoint pointer = QCursor::pos();
        QMouseEvent release(QEvent::MouseButtonRelease, viewport()->mapFromGlobal(pointer), pointer, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
    } else {
        QPlainTextEdit::timerEvent(event);
    }
}

void CLogTextEdit::UpdateCommands() {
    commands_.UpdateEnabling();
    emit StateChanged();
}

}  // namespace kestrune
