#include <clocale>
#include <csignal>

#include <QApplication>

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

}  // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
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
