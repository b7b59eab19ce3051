#pragma once

#include <atomic>

#include <QSocketNotifier>

#include "app/frame/tip_status_bar.h"
#include "engine/port/port_dispatcher.h"
#include "engine/port_behaviours.h"
#include "platform/ui/catch_up_timer.h"

namespace kestrune {

class FrameCommands;
struct FramePanes;
struct ProgramState;

/// Joins the engine to the main window. It gives the engine the port commands and the editors' contents, and lets the
/// commands and the status bar follow the ports at a pace that an eye can see.
class PortControl : public QObject, private PortHost {
    Q_OBJECT

public:
    PortControl(const ProgramState& state, const FrameCommands& commands, const FramePanes& panes,
                CTipStatusBar& statusBar);

    const PortDispatcher& Dispatcher() const { return dispatcher_; }

    void StartPort(int port);

    /// While the starts are held no port can start, so that the ports' settings may change.
    void HoldStarts(bool held);

    /// While neither port runs, offers the start of exactly the ports that the settings use.
    void ResetFlags();

    /// The status that a script has asked the program to end with, the first if several asked.
    std::optional<int> ExitStatus() const;

    /// See `PortDispatcher::Shutdown`.
    [[nodiscard]] bool Shutdown(std::chrono::milliseconds patience) { return dispatcher_.Shutdown(patience); }

signals:
    /// The port commands have been enabled anew, so what else depends on a running port should follow.
    void CommandsUpdated();

    /// A script has asked the program to end, as closing the window ends it.
    void ExitRequested();

private:
    Bytes GetSendEditorData() override;
    void SetSendEditorData(Bytes data) override;
    Bytes GetScriptBytes(int port) override;
    void Exit(int status) override;
    void AddLog(CLogEntry entry) override;
    void SetPortState(int port, PortStatus status, std::optional<int> connectionCount) override;
    void OnPortFlagsChanged() override;
    void OnConnectionsChanged() override;
    void OnWorkerReleased() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void StopPort(int port);
    void UpdateCommands();
    void UpdatePortPanes();

    const FrameCommands& commands_;
    const FramePanes& panes_;
    CTipStatusBar& statusBar_;
    bool startsHeld_ = false;
    static constexpr int kNoExitStatus = -1;
    std::atomic<int> exitStatus_ = kNoExitStatus;
    std::array<PortPaneState, kPortCount> paneStates_;
    CatchUpTimer commandsCatchUp_{[this] { UpdateCommands(); }};
    CatchUpTimer panesCatchUp_{[this] { UpdatePortPanes(); }};
    const PortBehaviours behaviours_;
    PortDispatcher dispatcher_;
    QSocketNotifier notices_{dispatcher_.NoticeDescriptor(), QSocketNotifier::Read};
};

}  // namespace kestrune
