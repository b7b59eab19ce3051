#include "app/main_app.h"

#include <cstdlib>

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
constexpr std::chrono::seconds kPatienceWithPorts(2);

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
    frame_->show();

    if (std::error_code unknown; std::filesystem::exists(kStartupSetFile, unknown)) {
        state_.CommSettings.SetFilePath = kStartupSetFile;
        frame_->LoadCommSet(CMainFrame::StartPorts::Always);
    }
    // The tray can close the window while a complaint about the file is up.
    return !frame_->IsClosing();
}

int CMainApp::ExitInstance() {
    if (!frame_) {
        return EXIT_FAILURE;
    }
    if (!frame_->ShutDownPorts(kPatienceWithPorts)) {
        // Everything is saved, and no destructor may run under a thread that is still at work.
        std::_Exit(EXIT_SUCCESS);
    }
    return EXIT_SUCCESS;
}

}  // namespace kestrune
