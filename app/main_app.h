#pragma once

#include <chrono>
#include <memory>

#include "app/program_state.h"
#include "platform/os/wake_up.h"

class QSocketNotifier;

namespace kestrune {

class CMainFrame;

/// The program from its start-up to its exit. It needs a `QApplication`.
class CMainApp {
public:
    CMainApp();
    ~CMainApp();

    /// Shows the main window and applies auto.kvt. False when the event loop is not to run.
    bool InitInstance();

    /// Destroys the main window and gives the exit status.
    int ExitInstance();

private:
    /// Ends the process when it is still there after a while. It takes no thread, for there may be none to be had.
    class Watchdog {
    public:
        Watchdog() = default;
        Watchdog(const Watchdog&) = delete;
        Watchdog& operator=(const Watchdog&) = delete;
        ~Watchdog();

        void Start(std::chrono::milliseconds patience);
    };

    /// SIGTERM, SIGINT and SIGHUP close the window as its close button does. A second one ends the program at once.
    void CloseOnSignals();

    /// Stops the ports and ends the event loop. Whatever still runs, the process is gone within three seconds.
    void OnFrameClosed();

    bool closed_ = false;
    Watchdog watchdog_;
    ProgramState state_;
    std::unique_ptr<CMainFrame> frame_;
    WakeUp closeRequest_;
    std::unique_ptr<QSocketNotifier> closeRequestNotifier_;
};

}  // namespace kestrune
