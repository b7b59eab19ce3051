#pragma once

#include <array>

#include "app/panes/connect_dlg.h"
#include "engine/log/log_entry.h"

namespace kestrune {

class CLogDetailDlg;
class CLogview;
class CScriptDlg;
class CSendEditDlg;
class CSendExplorerDlg;
struct CCommSet;
struct ProgramState;

/// The log and the six panes of the main window, connected to one another. The window owns the widgets.
struct FramePanes {
    FramePanes(const ProgramState& state, CConnectDlg::ConnectionSource connections, QWidget& window);

    /// Hands out what a settings file has brought: send data, markers, scripts and the look of the log.
    void ShowCommSet(const CCommSet& set) const;

    CLogview* const LogView;
    CSendEditDlg* const SendPane;
    CLogDetailDlg* const DetailPane;
    CConnectDlg* const ConnectPane;
    CSendExplorerDlg* const ExplorerPane;
    const std::array<CScriptDlg*, kPortCount> ScriptPanes;
};

}  // namespace kestrune
