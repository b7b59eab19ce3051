#include "app/panes/send_edit_dlg.h"

#include "app/hex_view_mapping.h"
#include "app/other_settings.h"
#include "editors/controls/pane_tool_bar.h"
#include "editors/hex/hex_edit_send.h"
#include "platform/ui/file_drop.h"

namespace kestrune {
namespace {

constexpr CommandSlot kButtons[] = {
    Command::DataClear,    Command::ReadFile, Command::Save,       Command::SaveAs, Command::TextInput,
    Command::DataAnalysis, Command::Marker,   Command::MarkerInfo, Command::Undo,   Command::Redo,
    Command::SelectAll,    Command::Copy,     Command::Cut,        Command::Paste,  Command::Properties,
};

}  // namespace

CSendEditDlg::CSendEditDlg(const COtherSettings& settings, QWidget* parent)
    : QWidget(parent), editor_(new CHexEditSend(this)) {
    editor_->setObjectName("send_editor");
    LayOutPane(*this, editor_->Commands().Actions(kButtons), editor_);
    setFocusProxy(editor_);
    ApplyViewSettings(settings);

    setWindowTitle(editor_->Caption());
    connect(editor_, &CHexEditSend::CaptionChanged, this, &QWidget::setWindowTitle);
    connect(editor_, &CHexEditSend::PropertiesRequested, this, &CSendEditDlg::PropertiesRequested);
    AcceptDroppedFile(*this, [this](const Path& path) { editor_->LoadFile(path); });
}

void CSendEditDlg::ApplyViewSettings(const COtherSettings& settings) {
    editor_->SetViewSettings(ToHexViewSettings(settings.SendView));
}

}  // namespace kestrune
