#include "editors/hex/hex_edit_dump.h"

namespace kestrune {

CHexEditDump::CHexEditDump(QWidget* parent) : HexEditWithMenu(kMenu, parent) {
    AddCommand(Command::SaveAs, [this] { OnSaveAs(); })->setText(kSaveAsText);
    AddCommand(Command::SendToEditor, [this] { emit SendToEditorRequested(GetData()); });
}

void CHexEditDump::OnSaveAs() {
    // With auto scroll on, later entries take the place of this one while the user is still choosing a name.
    Bytes data;
    if (!RunGuarded([&] { data = GetData(); })) {
        return;
    }
    if (const std::optional<Path> path = ChooseFileToSave(this, kDataFiles, filePath_)) {
        filePath_ = *path;
        WriteDataFile(filePath_, data);
    }
}

}  // namespace kestrune
