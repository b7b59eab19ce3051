#pragma once

#include "editors/hex/hex_edit_with_menu.h"

namespace kestrune {

/// Shows the bytes of a log entry, to be copied, saved or passed on to the send-data editor.
class CHexEditDump : public HexEditWithMenu {
    Q_OBJECT

public:
    static constexpr CommandSlot kMenu[] = {
        Command::SelectAll,    Command::Copy,       kSeparator,          Command::DataAnalysis,
        Command::Marker,       Command::MarkerInfo, kSeparator,          Command::SaveAs,
        Command::SendToEditor, kSeparator,          Command::Properties,
    };
    static constexpr char kSaveAsText[] = "ﾌｧｲﾙに保存(&S)...";

    explicit CHexEditDump(QWidget* parent = nullptr);

signals:
    void SendToEditorRequested(const kestrune::Bytes& data);

private:
    void OnSaveAs();

    Path filePath_;
};

}  // namespace kestrune
