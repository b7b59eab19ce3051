// What text entry costs on one line of 768 KiB: opening it, and then each second that it stands open untouched.

#include <sys/resource.h>

#include <optional>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <fmt/format.h>

#include "bench/timing.h"
#include "editors/text/text_input_dlg.h"
#include "platform/os/cp932.h"

namespace kestrune {
namespace {

constexpr int kRepeats = 196'608;
constexpr int kSettleMs = 1000;
constexpr int kIdleMs = 3000;

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Run() {
    std::string line;
    for (int i = 0; i < kRepeats; ++i) {
        line += "あa";
    }
    const std::string text = Utf8ToCp932(line);
    std::optional<CTextInputDlg> dialog;
    const double opening = Milliseconds([&] {
        dialog.emplace(text, TextCode::Utf8);
        dialog->show();
        QApplication::processEvents();
        dialog->findChild<QPlainTextEdit*>("text")->viewport()->repaint();
    });
    QTest::qWait(kSettleMs);
    const double before = ProcessorSeconds();
    QTest::qWait(kIdleMs);
    const double idle = (ProcessorSeconds() - before) / (kIdleMs / 1000.0);
    fmt::print("Text entry on one line of 768 KiB: opens in {:.0f} ms, then takes {:.3f} s of processor a second\n",
               opening, idle);
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    kestrune::Run();
}
