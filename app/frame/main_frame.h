#pragma once

#include <QMainWindow>

#include "app/frame/dock_layout.h"
#include "app/frame/frame_commands.h"
#include "app/frame/frame_panes.h"
#include "app/frame/port_control.h"
#include "app/frame/tray_icon.h"
#include "app/log/log_commands.h"

namespace kestrune {

class COtherSettingsDialog;

/// The program's one window. It puts the log, the panes, the bars and the ports together, and opens the dialogs.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    enum class StartPorts { IfAutoStart, Always };

    explicit CMainFrame(ProgramState& state);

    /// Shows the new window.
    void ActivateFrame() { docks_.ShowAsSaved(); }

    /// Reads the settings file that the set names and applies it, or tells the user that it cannot.
    void LoadCommSet(StartPorts start);

    /// Stops both ports and logs their last entries. After false the window cannot be destroyed.
    [[nodiscard]] bool ShutDownPorts(std::chrono::milliseconds patience) { return ports_.Shutdown(patience); }

    /// The status that a script's `os.exit` gave, if one did.
    std::optional<int> ExitStatus() const { return ports_.ExitStatus(); }

signals:
    /// The user has closed the window, and its layout and the settings are saved. A dialog may still be open.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectCommands();
    void ConnectPanes();

    /// The caption, the tray icon and, while no port runs, the port commands follow the settings.
    void UpdateTitle();
    void UpdateLogCommands();

    /// Once for every run of settings that could not be saved.
    void TellOfUnsavedSettings(QWidget* parent);

    void OnCommSettings();
    void OnOtherSettings(const std::function<void(COtherSettingsDialog&)>& choosePage = {});
    void OnTopmost(bool topmost);
    void OnShowMainWindow();

    ProgramState& state_;
    FrameCommands commands_;
    FramePanes panes_;
    LogCommands logCommands_;
    CTipStatusBar* statusBar_;
    PortControl ports_;
    DockLayout docks_;
    TrayIcon tray_;

    int lastCommSettingsPage_ = 0;
    std::uint64_t toldSaveFailures_ = 0;
    QDialog* commSettingsDialog_ = nullptr;  ///< While it is open.
};

}  // namespace kestrune
