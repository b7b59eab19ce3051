// How long the detail pane takes to show a long message that a script logged, with and without spaces.

#include <QApplication>
#include <fmt/format.h>

#include "app/other_settings.h"
#include "app/panes/log_detail_dlg.h"
#include "bench/timing.h"
#include "engine/log/log_entry.h"

namespace kestrune {
namespace {

constexpr double kSecondMs = 1000;

/// A word length of 0 makes one word of it all.
CLogEntry Message(std::size_t size, std::size_t wordLength) {
    CLogEntry entry{.MessageId = MessageId::ScriptInformation, .Data = Bytes(size, 'x')};
    for (std::size_t i = wordLength; wordLength > 0 && i < size; i += wordLength + 1) {
        entry.Data[i] = ' ';
    }
    return entry;
}

void Run() {
    CLogDetailDlg pane{COtherSettings()};
    pane.resize(500, 200);
    pane.show();
    const CLogEntry empty{.MessageId = MessageId::ScriptInformation};
    for (const auto& [what, wordLength] :
         {std::pair("show 1 MB in words of 80 characters", 80), std::pair("show 1 MB without a space", 0)}) {
        const CLogEntry entry = Message(1 << 20, wordLength);
        const double median = MedianMilliseconds(3, [&] {
            pane.ShowLogData(entry);
            pane.repaint();
            QApplication::processEvents();
            pane.ShowLogData(empty);
        });
        fmt::print("{:<44}{:>9.2f} ms   (target: under {} ms)\n", what, median, kSecondMs);
    }
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    kestrune::Run();
}
