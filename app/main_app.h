#pragma once

#include <memory>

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

    /// Stops the ports and gives the exit status. When a script or an extension does not return, it ends the process.
    int ExitInstance();

private:
    ProgramState state_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace kestrune
