#pragma once

#include <memory>
#include <thread>

#include "app/program_state.h"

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
    /// Stops the ports and ends the event loop. Whatever still runs, the process is gone within three seconds.
    void OnFrameClosed();

    bool closed_ = false;
    std::jthread watchdog_;
    ProgramState state_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace kestrune
