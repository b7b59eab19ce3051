// What text entry costs on one long line: reading the data, opening it, each second that it stands open untouched, a
// key, a paste as long as the line, a key after it, and the way back to bytes.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <fmt/format.h>

#include "bench/timing.h"
#include "editors/text/shown_text.h"
#include "editors/text/text_conversion.h"
#include "editors/text/text_input_dlg.h"
#include "platform/os/cp932.h"

namespace kestrune {
namespace {

constexpr int kSettleMs = 500;
constexpr int kIdleMs = 1000;

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// One line of `size` bytes in UTF-8, made of `pattern` again and again.
void Run(const char* kind, std::string_view pattern, std::size_t size) {
    std::string line;
    while (line.size() < size) {
        line += pattern;
    }
    const Bytes data = TextToData(Utf8ToCp932(line), TextCode::Utf8, "\r\n");
    std::optional<ShownText> shown;
    const double reading = Milliseconds([&] { shown.emplace(data, TextCode::Utf8); });
    std::optional<CTextInputDlg> dialog;
    QPlainTextEdit* edit = nullptr;
    const double opening = Milliseconds([&] {
        dialog.emplace(std::move(*shown));
        dialog->show();
        QApplication::processEvents();
        edit = dialog->findChild<QPlainTextEdit*>("text");
        edit->viewport()->repaint();
    });
    QTest::qWait(kSettleMs);
    const double before = ProcessorSeconds();
    QTest::qWait(kIdleMs);
    const double idle = (ProcessorSeconds() - before) / (kIdleMs / 1000.0);
    Bytes back;
    const double untouched = Milliseconds([&] { back = dialog->Data(); });
    const double key = Milliseconds([&] {
        QTest::keyClick(edit, Qt::Key_X);
        edit->viewport()->repaint();
    });
    QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(size), QChar('b')));
    const double paste = Milliseconds([&] {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        edit->viewport()->repaint();
    });
    const double keyAfter = Milliseconds([&] {
        QTest::keyClick(edit, Qt::Key_Y);
        edit->viewport()->repaint();
    });
    const double applying = Milliseconds([&] { back = dialog->Data(); });
    fmt::print(
        "{}, {} bytes: read {:.0f} ms, open {:.0f} ms (idle {:.2f} s/s), apply untouched {:.0f} ms; key {:.0f} ms, "
        "paste {:.0f} ms, key {:.0f} ms, apply {:.0f} ms\n",
        kind, data.size(), reading, opening, idle, untouched, key, paste, keyAfter, applying);
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    for (const std::size_t size : {600'000, 3'000'000}) {
        kestrune::Run("JSON", R"({"id":12345,"name":"sensor","on":true},)", size);
        kestrune::Run("Japanese", "温度センサーの値はa12.5度です。", size);
        kestrune::Run("one character in two Japanese", "あa", size);
    }
}
