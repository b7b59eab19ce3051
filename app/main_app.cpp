#include "app/main_app.h"

#include <sys/eventfd.h>
#include <sys/time.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <QCoreApplication>
#include <QSocketNotifier>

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

/// The descriptor that the signal handler rings; a handler can reach nothing else.
volatile std::sig_atomic_t closeRequestNumber = -1;

void RequestClose(int) {
    const int saved = errno;
    eventfd_write(closeRequestNumber, 1);
    errno = saved;
}

}  // namespace

CMainApp::CMainApp() = default;

CMainApp::~CMainApp() {
    if (closeRequestNotifier_) {
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            std::signal(number, SIG_DFL);
        }
    }
}

CMainApp::Watchdog::~Watchdog() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
}

void CMainApp::Watchdog::Start(std::chrono::milliseconds patience) {
    // More than the ports can hold up the exit: a dialog may wait for a name server, and a module may hang as it
    // unloads.
    struct sigaction end {};
    end.sa_handler = [](int) { std::_Exit(EXIT_SUCCESS); };
    sigaction(SIGALRM, &end, nullptr);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(patience);
    itimerval once{};
    once.it_value.tv_sec = seconds.count();
    once.it_value.tv_usec = std::chrono::duration_cast<std::chrono::microseconds>(patience - seconds).count();
    setitimer(ITIMER_REAL, &once, nullptr);
}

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
    CloseOnSignals();
    frame_->ActivateFrame();

    if (std::error_code unknown; std::filesystem::exists(kStartupSetFile, unknown)) {
        state_.CommSettings.SetFilePath = kStartupSetFile;
        frame_->LoadCommSet(CMainFrame::StartPorts::Always);
    }
    // The tray can close the window while a complaint about the file is up.
    return !closed_;
}

int CMainApp::ExitInstance() {
    if (!frame_) {
        return EXIT_FAILURE;
    }
    const int status = frame_->ExitStatus().value_or(EXIT_SUCCESS);
    frame_.reset();
    return status;
}

void CMainApp::CloseOnSignals() {
    if (!closeRequest_) {
        return;
    }
    closeRequestNumber = closeRequest_.Number();
    closeRequestNotifier_ = std::make_unique<QSocketNotifier>(closeRequest_.Number(), QSocketNotifier::Read);
    QObject::connect(closeRequestNotifier_.get(), &QSocketNotifier::activated, [this] {
        closeRequest_.Silence();
        if (!closed_ && frame_) {
            frame_->close();
        }
    });
    struct sigaction request {};
    request.sa_handler = RequestClose;
    request.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(number, &request, nullptr);
    }
}

void CMainApp::OnFrameClosed() {
    // A script's `os.exit` closes the window too, and may come after it has been closed.
    if (std::exchange(closed_, true)) {
        return;
    }
    watchdog_.Start(kPatienceWithEverything);
    if (!frame_->ShutDownPorts(kPatienceWithPorts)) {
        // Everything is saved, and no destructor may run under a script or an extension that is still at work.
        std::_Exit(frame_->ExitStatus().value_or(EXIT_SUCCESS));
    }
    // This ends the loops of any open dialogs too.
    QCoreApplication::exit();
}

}  // namespace kestrune
