#include "editors/hex/hex_edit_send.h"

#include <QClipboard>
#include <QGuiApplication>

#include "editors/controls/catalogue_text.h"
#include "editors/text/shown_text.h"
#include "editors/text/text_input_dlg.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/pane_caption.h"

namespace kestrune {
namespace {

constexpr CommandSlot kMenu[] = {
    Command::Undo,       Command::Redo,      kSeparator,         Command::SelectAll,    Command::Copy,
    Command::Cut,        Command::Paste,     kSeparator,         Command::DataAnalysis, Command::Marker,
    Command::MarkerInfo, kSeparator,         Command::DataClear, Command::ReadFile,     Command::Save,
    Command::SaveAs,     Command::TextInput, kSeparator,         Command::Properties,
};

}  // namespace

CHexEditSend::CHexEditSend(QWidget* parent) : HexEditWithMenu(kMenu, parent) {
    AddCommand(Command::Undo, std::bind_front(&CHexEdit::Undo, this), [this] { return Document().CanUndo(); });
    AddCommand(Command::Redo, std::bind_front(&CHexEdit::Redo, this), [this] { return Document().CanRedo(); });
    AddCommand(Command::Cut, std::bind_front(&CHexEdit::Cut, this), [this] { return !IsSelectionEmpty(); });
    AddCommand(Command::DataClear, std::bind_front(&CHexEditSend::OnDataClear, this));
    AddCommand(Command::ReadFile, std::bind_front(&CHexEditSend::OnReadFile, this));
    AddCommand(Command::Save, std::bind_front(&CHexEditSend::SaveFile, this), [this] { return !filePath_.empty(); });
    AddCommand(Command::SaveAs, std::bind_front(&CHexEditSend::OnSaveAs, this));
    AddCommand(Command::TextInput, std::bind_front(&CHexEditSend::OnTextInput, this));

    // Asking about the clipboard can mean waiting for another program, so it is not done at every key.
    QAction* paste = AddCommand(Command::Paste, std::bind_front(&CHexEdit::Paste, this));
    const auto followClipboard = [paste] { paste->setEnabled(ClipboardHasBytes()); };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, paste, followClipboard);
    followClipboard();
}

void CHexEditSend::LoadFile(const Path& path) {
    SetFilePath(path);
    if (std::optional<Bytes> data = ReadFileToArray(path)) {
        SetData(std::move(*data));
    } else {
        ShowError(this, CatalogueText(MessageId::FileReadFailed));
    }
}

QString CHexEditSend::Caption() const {
    return CaptionWithPath("送信ﾃﾞｰﾀｴﾃﾞｨﾀ", filePath_);
}

void CHexEditSend::SetFilePath(const Path& path) {
    filePath_ = path;
    Commands().UpdateEnabling();
    emit CaptionChanged(Caption());
}

void CHexEditSend::OnDataClear() {
    if (Confirm(this, CatalogueText(MessageId::ConfirmClearData))) {
        SetData({});
        ClearHistory();
        SetFilePath({});
    }
}

void CHexEditSend::OnReadFile() {
    if (const std::optional<Path> path = ChooseFileToOpen(this, kDataFiles, filePath_)) {
        LoadFile(*path);
    }
}

void CHexEditSend::SaveFile() {
    RunGuarded([this] { WriteDataFile(filePath_, GetData()); });
}

void CHexEditSend::OnSaveAs() {
    if (const std::optional<Path> path = ChooseFileToSave(this, kDataFiles, filePath_)) {
        SetFilePath(*path);
        SaveFile();
    }
}

void CHexEditSend::OnTextInput() {
    RunGuarded([this] {
        const TextCode code = ViewSettings().CharCode;
        ShownText shown(GetData(), code);
        if (shown.ErrorOffset()) {
            ShowError(this, CatalogueText(MessageId::TextConversionFailed, *shown.ErrorOffset()));
        } else if (CTextInputDlg dialog(std::move(shown), this); dialog.exec() == QDialog::Accepted) {
            SetData(dialog.Data());
        }
    });
}

}  // namespace kestrune
