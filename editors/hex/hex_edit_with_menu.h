#pragma once

#include "editors/hex/hex_edit.h"
#include "platform/ui/command_set.h"
#include "platform/ui/file_choosers.h"

namespace kestrune {

/// What the send-data editor and the log dump share: a context menu whose commands a tool bar can show too, and the
/// commands for selecting, copying, analysing and marking.
class HexEditWithMenu : public CHexEdit {
    Q_OBJECT

public:
    const CommandSet& Commands() const { return commands_; }

signals:
    /// The user asks for the settings of this view.
    void PropertiesRequested();

protected:
    static constexpr FileKind kDataFiles{"Kestrune Binary Document", "bin"};

    /// `menu` must outlive the editor.
    HexEditWithMenu(std::span<const CommandSlot> menu, QWidget* parent);

    /// The command gives the editor the focus before it runs. Its condition is asked whenever the state changes.
    QAction* AddCommand(Command command, const std::function<void()>& run, std::function<bool()> enabledWhen = {});

    /// Tells the user when it fails.
    void WriteDataFile(const Path& path, ByteView data);

    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnDataAnalysis();
    void OnMarker();
    void OnMarkerInfo();

    std::span<const CommandSlot> menu_;
    CommandSet commands_{*this};
};

}  // namespace kestrune
