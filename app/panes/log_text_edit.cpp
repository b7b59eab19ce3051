#include "app/panes/log_text_edit.h"

#include "editors/hex/hex_edit_dump.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/conversions.h"
#include "platform/ui/fixed_font.h"

namespace kestrune {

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

void CLogTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    setFocus();
    ShowContextMenu(*this, *event, commands_.Actions(CHexEditDump::kMenu));
}

void CLogTextEdit::UpdateCommands() {
    commands_.UpdateEnabling();
    emit StateChanged();
}

}  // namespace kestrune
