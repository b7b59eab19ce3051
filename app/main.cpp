#include <clocale>
#include <csignal>

#include <QApplication>
#include <QThreadPool>

#include "app/main_app.h"
#include "platform/ui/common_look.h"

namespace {

/// Qt has taken on the user's locale, but a script must count, sort and write its texts alike on every desktop.
void KeepPlainLocale() {
    for (const int category : {LC_NUMERIC, LC_COLLATE, LC_TIME, LC_MESSAGES}) {
        std::setlocale(category, "C");
    }
}

/// A write to a closed pipe or beyond the file size limit then simply fails. Child programs would inherit SIG_IGN.
void SurviveFailedWrites() {
    for (const int number : {SIGPIPE, SIGXFSZ}) {
        std::signal(number, [](int) {});
    }
}

/// Qt fills and converts large areas in its global thread pool and waits for it while painting. When the ports have
/// taken every thread that the user may have, a pool thread that is needed anew can never start, and the window
/// would wait forever. So the pool keeps one thread from the start, for good, and never asks for another.
void KeepOnePaintingThread() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    pool.start([] {});
}

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

/// On a Wayland desktop Qt 6.4 would take Wayland, where a floated pane cannot be docked again, but through Xwayland it
/// can. Without X, Qt would not look for Wayland at all. True when the choice is ours.
bool ChoosePlatform() {
    if (!qEnvironmentVariableIsEmpty(kPlatformVariable)) {
        return false;
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv(kPlatformVariable, "xcb");
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv(kPlatformVariable, "wayland");
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool chosenHere = ChoosePlatform();
    const QApplication application(argc, argv);
    if (chosenHere) {
        // The programs that the command tool and the support page start keep the user's choice.
        qunsetenv(kPlatformVariable);
    }
    KeepOnePaintingThread();
    // The window may be hidden in the tray when the last dialog closes.
    QApplication::setQuitOnLastWindowClosed(false);
    KeepPlainLocale();
    SurviveFailedWrites();
    kestrune::InstallCommonLook();

    kestrune::CMainApp app;
    if (app.InitInstance()) {
        QApplication::exec();
    }
    return app.ExitInstance();
}
