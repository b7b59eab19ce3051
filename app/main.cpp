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

}  // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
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
