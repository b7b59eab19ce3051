#include "app/main_app.h"

#include <condition_variable>
#include <cstdlib>

#include <QCoreApplication>

#include "app/frame/looks.h"
#include "app/frame/main_frame.h"
#include "app/instance_id.h"
#include "app/panes/script_keywords.h"
#include "editors/controls/catalogue_text.h"
#include "platform/os/random.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

constexpr char kStartupSetFile[] = "auto.kvt";
constexpr std::chrono::milliseconds kPatienceWithPorts(2000);
constexpr std::chrono::milliseconds kPatienceWithEverything(2500);

/// More than the ports can hold up the exit: a dialog may wait for a name server, and a module may hang as it unloads.
void EndProcessUnlessStopped(const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, kPatienceWithEverything, [] { return false; });
    if (!stop.stop_requested()) {
        std::_Exit(EXIT_SUCCESS);
    }
}

}  // namespace

CMainApp::CMainApp() = default;
CMainApp::~CMainApp() = default;

bool CMainApp::InitInstance() {
    state_.InstanceId = TakeInstanceId();
    SeedRandom();
    const std::optional<SocketSystemInfo> sockets = StartSocketSystem();
    if (!sockets) {
        ShowError(nullptr, CatalogueText(MessageId::SocketStartupFailed));
        return false;
    }
    state_.WsaData = *sockets;

    // The default colours come from the palette, and the desktop's own may be a dark one.
    ApplyLook(state_.OtherSettings.Theme);
    state_.OtherSettings.LoadRegistry();
    ApplyLook(state_.OtherSettings.Theme);

    state_.LuaModules.LoadAll();
    FillScriptKeywords(state_.LuaColorizer, state_.LuaModules);

    frame_ = std::make_unique<CMainFrame>(state_);
    QObject::connect(frame_.get(), &CMainFrame::Closed, [this] { OnFrameClosed(); });
    frame_->ActivateFrame();

    if (std::error_code unknown; std::filesystem::exists(kStartupSetFile, unknown)) {
        state_.CommSettings.SetFilePath = kStartupSetFile;
        frame_->LoadCommSet(CMainFrame::StartPorts::Always);
    }
    // The tray can close the window while a complaint about the file is up.
    return !closed_;
}

int CMainApp::ExitInstance() {
    const bool started = frame_ != nullptr;
    frame_.reset();
    return started ? EXIT_SUCCESS : EXIT_FAILURE;
}

void CMainApp::OnFrameClosed() {
    closed_ = true;
    watchdog_ = std::jthread(EndProcessUnlessStopped);
    if (!frame_->ShutDownPorts(kPatienceWithPorts)) {
        // Everything is saved, and no destructor may run under a script or an extension that is still at work.
        std::_Exit(EXIT_SUCCESS);
    }
    // This ends the loops of any open dialogs too.
    QCoreApplication::exit();
}

}  // namespace kestrune
