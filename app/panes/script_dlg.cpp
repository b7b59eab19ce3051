#include "app/panes/script_dlg.h"

#include "app/panes/default_lua_script.h"
#include "editors/controls/catalogue_text.h"
#include "editors/controls/pane_tool_bar.h"
#include "editors/script/color_edit_wnd.h"
#include "editors/script/lua_colorizer.h"
#include "platform/ui/commands.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/pane_caption.h"

namespace kestrune {
namespace {

constexpr int kTabWidth = 4;
constexpr int kExtraColumnWidth = 2;
constexpr FileKind kScriptFiles{"Lua Script", "lua"};

}  // namespace

CScriptDlg::CScriptDlg(QString title, const CLuaColorizer& colorizer, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), editor_(new ColorEditWnd(kTabWidth, this)) {
    const auto button = [this](Command command, void (CScriptDlg::*run)()) {
        QAction* action = CreateAction(command, this);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    save_ = button(Command::Save, &CScriptDlg::SaveScriptFile);
    LayOutPane(*this,
               {button(Command::DataClear, &CScriptDlg::OnClear), button(Command::ReadFile, &CScriptDlg::OnOpen), save_,
                button(Command::SaveAs, &CScriptDlg::OnSaveAs)},
               editor_);

    editor_->setObjectName("script_editor");
    editor_->AddCharWidth(kExtraColumnWidth);
    editor_->SetColorizer(colorizer);
    setFocusProxy(editor_);
    AcceptDroppedFile(*this, [this](const Path& path) { OnDropFile(path); });
    SetScriptBytes({});
}

Bytes CScriptDlg::GetScriptBytes() const {
    return CopyBytes(editor_->GetText());
}

void CScriptDlg::SetScriptBytes(ByteView script) {
    ReplaceScript(script.empty() ? DefaultLuaScript() : AsText(script));
    SetScriptPath({});
}

void CScriptDlg::OnClear() {
    if (Confirm(this, CatalogueText(MessageId::ConfirmResetScript))) {
        SetScriptBytes({});
    }
}

void CScriptDlg::OnOpen() {
    if (const auto path = ChooseFileToOpen(this, kScriptFiles, path_)) {
        LoadScriptFile(*path);
    }
}

void CScriptDlg::OnSaveAs() {
    if (const auto path = ChooseFileToSave(this, kScriptFiles, path_)) {
        SetScriptPath(*path);
        SaveScriptFile();
    }
}

void CScriptDlg::OnDropFile(const Path& path) {
    if (Confirm(this, CatalogueText(MessageId::ConfirmLoadScript, path.native()))) {
        LoadScriptFile(path);
    }
}

void CScriptDlg::LoadScriptFile(const Path& path) {
    SetScriptPath(path);
    if (const auto script = ReadFileToArray(path)) {
        ReplaceScript(AsText(*script));
    } else {
        ShowError(this, CatalogueText(MessageId::FileReadFailed));
    }
}

void CScriptDlg::SaveScriptFile() {
    const Bytes script = GetScriptBytes();
    if (script.empty()) {
        ShowError(this, CatalogueText(MessageId::NoData));
    } else if (!WriteFileSafely(path_, script)) {
        ShowError(this, CatalogueText(MessageId::FileSaveFailed));
    }
}

void CScriptDlg::ReplaceScript(std::string_view text) {
    editor_->SetText(text);
    editor_->ClearHistory();
}

void CScriptDlg::SetScriptPath(const Path& path) {
    path_ = path;
    save_->setEnabled(!path.empty());
    setWindowTitle(CaptionWithPath(title_, path));
}

}  // namespace kestrune
