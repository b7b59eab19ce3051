#include "app/frame/port_control.h"

#include <QAction>
#include <QCoreApplication>

#include "app/frame/frame_commands.h"
#include "app/frame/frame_panes.h"
#include "app/log/logview.h"
#include "app/panes/script_dlg.h"
#include "app/panes/send_edit_dlg.h"
#include "app/program_state.h"
#include "editors/hex/hex_edit_send.h"

namespace kestrune {

PortControl::PortControl(const ProgramState& state, const FrameCommands& commands, const FramePanes& panes,
                         CTipStatusBar& statusBar)
    : commands_(commands),
      panes_(panes),
      statusBar_(statusBar),
      behaviours_(state.LuaModules),
      dispatcher_(state.CommSettings, behaviours_, state.InstanceId, *this) {
    connect(&notices_, &QSocketNotifier::activated, this, [this] {
        dispatcher_.ServeNotices();
        // Entries that came together have shared one opening of the automatic log's file.
        panes_.LogView->CloseAutoLog();
    });
    for (int port = 0; port < kPortCount; ++port) {
        const auto [start, send, stop] = commands.Port(port);
        connect(start, &QAction::triggered, this, [this, port] { StartPort(port); });
        connect(send, &QAction::triggered, this, [this, port] { dispatcher_.SendPortData(port); });
        connect(stop, &QAction::triggered, this, [this, port] { StopPort(port); });
    }
    qApp->installEventFilter(this);
}

void PortControl::StartPort(int port) {
    dispatcher_.StartPort(port);
    UpdateCommands();
}

void PortControl::StopPort(int port) {
    dispatcher_.StopPort(port);
    UpdateCommands();
}

void PortControl::HoldStarts(bool held) {
    startsHeld_ = held;
    UpdateCommands();
}

void PortControl::ResetFlags() {
    dispatcher_.ResetFlags();
    UpdateCommands();
}

Bytes PortControl::GetSendEditorData() {
    return panes_.SendPane->GetSendEditor().GetData();
}

void PortControl::SetSendEditorData(Bytes data) {
    panes_.SendPane->GetSendEditor().SetData(std::move(data));
}

Bytes PortControl::GetScriptBytes(int port) {
    return panes_.ScriptPanes[port]->GetScriptBytes();
}

void PortControl::Exit(int status) {
    // A status outside 0 to 255 is what the system makes of it, as it would be for `exit`.
    int none = kNoExitStatus;
    exitStatus_.compare_exchange_strong(none, status & 0xFF);
    // On a connection's thread: the window closes on its own.
    QMetaObject::invokeMethod(
        this, [this] { emit ExitRequested(); }, Qt::QueuedConnection);
}

std::optional<int> PortControl::ExitStatus() const {
    const int status = exitStatus_.load();
    return status == kNoExitStatus ? std::nullopt : std::optional(status);
}

void PortControl::AddLog(CLogEntry entry) {
    panes_.LogView->AddLog(std::move(entry));
}

void PortControl::SetPortState(int port, PortStatus status, std::optional<int> connectionCount) {
    paneStates_[port] = {status, connectionCount};
    panesCatchUp_.Request();
}

void PortControl::OnPortFlagsChanged() {
    commandsCatchUp_.Request();
}

void PortControl::OnConnectionsChanged() {
    panes_.ConnectPane->UpdateConnectList();
}

void PortControl::OnWorkerReleased() {
    panes_.LogView->WriteAutoLog();
}

bool PortControl::eventFilter(QObject*, QEvent* event) {
    // This event comes before Qt looks for a key's command, which must not be lost for having been enabled just now.
    if (event->type() == QEvent::ShortcutOverride) {
        UpdateCommands();
    }
    return false;
}

void PortControl::UpdateCommands() {
    for (int port = 0; port < kPortCount; ++port) {
        const auto [start, send, stop] = commands_.Port(port);
        const PortFlags& flags = dispatcher_.Flags(port);
        start->setEnabled(flags.StartEnabled && !startsHeld_);
        send->setEnabled(flags.SendEnabled);
        stop->setEnabled(flags.PortRunning);
    }
    emit CommandsUpdated();
}

void PortControl::UpdatePortPanes() {
    for (int port = 0; port < kPortCount; ++port) {
        statusBar_.SetPortState(port, paneStates_[port]);
    }
}

}  // namespace kestrune
