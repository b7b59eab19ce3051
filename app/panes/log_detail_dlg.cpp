#include "app/panes/log_detail_dlg.h"

#include <QStackedWidget>

#include "app/hex_view_mapping.h"
#include "app/other_settings.h"
#include "app/panes/log_detail_text.h"
#include "app/panes/log_text_edit.h"
#include "editors/controls/pane_tool_bar.h"
#include "editors/hex/hex_edit_dump.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr Command kButtons[] = {Command::SaveAs,     Command::SendToEditor, Command::DataAnalysis, Command::Marker,
                                Command::MarkerInfo, Command::SelectAll,    Command::Copy,         Command::Properties};

}  // namespace

CLogDetailDlg::CLogDetailDlg(const COtherSettings& settings, QWidget* parent)
    : QWidget(parent), views_(new QStackedWidget(this)), message_(new CLogTextEdit), dump_(new CHexEditDump) {
    setWindowTitle("詳細ﾛｸﾞﾃﾞｰﾀ");
    message_->setObjectName("detail_message");
    dump_->setObjectName("detail_dump");
    dump_->SetEditable(false);
    views_->addWidget(message_);
    views_->addWidget(dump_);

    QList<QAction*> actions;
    for (const Command command : kButtons) {
        const auto run = [this, command] { ShownAction(command)->trigger(); };
        actions << buttons_.Add(command, run, [this, command] { return ShownAction(command)->isEnabled(); });
    }
    LayOutPane(*this, actions, views_);
    ApplyViewSettings(settings);

    const auto updateButtons = [this] { buttons_.UpdateEnabling(); };
    connect(message_, &CLogTextEdit::StateChanged, this, updateButtons);
    connect(dump_, &CHexEditDump::StateChanged, this, updateButtons);
    connect(message_, &CLogTextEdit::PropertiesRequested, this, &CLogDetailDlg::PropertiesRequested);
    connect(dump_, &CHexEditDump::PropertiesRequested, this, &CLogDetailDlg::PropertiesRequested);
    connect(dump_, &CHexEditDump::SendToEditorRequested, this, &CLogDetailDlg::SendToEditorRequested);
}

void CLogDetailDlg::ShowLogData(const CLogEntry& entry) {
    if (entry.Kind == LogEntryKind::Message) {
        ShowMessage(ToTextBox(LogDetailText(entry)));
    } else if (entry.Kind == LogEntryKind::Sent || entry.Kind == LogEntryKind::Received) {
        dump_->SetData(entry.Data);
        BringToFront(dump_);
    }
}

void CLogDetailDlg::Clear() {
    ShowMessage({});
}

void CLogDetailDlg::ApplyViewSettings(const COtherSettings& settings) {
    const HexViewSettings view = ToHexViewSettings(settings.DetailView);
    dump_->SetViewSettings(view);
    message_->SetViewSettings(view);
}

void CLogDetailDlg::ShowMessage(const QString& text) {
    message_->SetText(text);
    BringToFront(message_);
}

void CLogDetailDlg::BringToFront(QWidget* view) {
    views_->setCurrentWidget(view);
    buttons_.UpdateEnabling();
}

QAction* CLogDetailDlg::ShownAction(Command command) const {
    return (views_->currentWidget() == dump_ ? dump_->Commands() : message_->Commands()).Action(command);
}

}  // namespace kestrune
