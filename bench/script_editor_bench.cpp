// How fast the script editor is with a script of 50,000 lines. Every figure includes the repaint.

#include <QApplication>
#include <QTest>
#include <fmt/format.h>

#include "bench/timing.h"
#include "editors/script/color_edit_wnd.h"
#include "editors/script/lua_colorizer.h"
#include "platform/os/cp932.h"
#include "platform/ui/clipboard.h"

namespace kestrune {
namespace {

constexpr int kLines = 50'000;
constexpr double kFrameMs = 16;
constexpr double kSecondMs = 1000;

std::string LongScript() {
    std::string script;
    for (int line = 0; line < kLines; ++line) {
        script += fmt::format("    if recv[{0}] == nil then Logput(1, 'short') end -- {0}番目のﾊﾞｲﾄを調べる\r\n", line);
    }
    return Utf8ToCp932(script);
}

template <typename Work>
void Report(const char* what, double targetMs, int runs, Work work) {
    const double median = MedianMilliseconds(runs, [&] {
        work();
        QApplication::processEvents();
    });
    fmt::print("{:<44}{:>9.2f} ms   (target: under {} ms)\n", what, median, targetMs);
}

void Run() {
    CLuaColorizer colorizer;
    colorizer.Keywords1 = {"if", "then", "end", "nil"};
    colorizer.Keywords2 = {"Logput"};
    ColorEditWnd editor(4);
    editor.SetColorizer(colorizer);
    editor.resize(800, 800);
    editor.show();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&editor, key, modifiers);
    };

    const std::string script = LongScript();
    Report("load 50,000 lines", kSecondMs, 5, [&] { editor.SetText(script); });

    while (editor.Document().Selection().Caret.Line < kLines / 2) {
        press(Qt::Key_PageDown);
    }
    Report("type a character in the middle", kFrameMs, 51, [&] { press(Qt::Key_A); });
    Report("scroll a page", kFrameMs, 51, [&] { press(Qt::Key_PageDown); });
    Report("break a line", kFrameMs, 21, [&] { press(Qt::Key_Return); });

    CopyTextToClipboard(script);
    Report("paste 50,000 lines into the middle", kSecondMs, 3, [&] { press(Qt::Key_V, Qt::ControlModifier); });
    Report("undo the paste", kSecondMs, 3, [&] { press(Qt::Key_Z, Qt::ControlModifier); });
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    kestrune::Run();
}
