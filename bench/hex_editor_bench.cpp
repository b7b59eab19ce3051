// What painting and typing cost in a hex editor that holds 256 MiB, beside the same work on 4 KiB, and what a paste
// of plain text costs.

#include <random>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <fmt/format.h>

#include "bench/timing.h"
#include "editors/hex/hex_edit.h"
#include "editors/text/text_conversion.h"
#include "platform/os/cp932.h"

namespace kestrune {
namespace {

constexpr std::size_t kSmall = 4 << 10;
constexpr std::size_t kLarge = 256 << 20;
constexpr QSize kWindowSize(640, 720);
constexpr int kRuns = 31;

constexpr std::pair<TextCode, const char*> kCodes[] = {
    {TextCode::Ascii, "ASCII"}, {TextCode::ShiftJis, "SHIFTJIS"}, {TextCode::Jis, "JIS"},
    {TextCode::Euc, "EUC"},     {TextCode::Utf8, "UTF8"},
};

Bytes LargeText(const std::string& line, TextCode code) {
    const Bytes encoded = TextToData(Utf8ToCp932(line), code, "\r\n");
    Bytes data;
    data.reserve(kLarge + encoded.size());
    while (data.size() < kLarge) {
        data.insert(data.end(), encoded.begin(), encoded.end());
    }
    data.resize(kLarge);
    return data;
}

Bytes LargeNoise() {
    Bytes data(kLarge);
    std::ranges::generate(data, std::mt19937());
    return data;
}

void Paint(CHexEdit& editor) {
    editor.viewport()->repaint();
}

void Load(CHexEdit& editor, ByteView data) {
    editor.SetData(CopyBytes(data));
    editor.ClearHistory();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
}

void ComparePainting(CHexEdit& editor, const char* code, const char* content, ByteView data) {
    Load(editor, data.last(kSmall));
    const double small = MedianMilliseconds(kRuns, [&] { Paint(editor); });
    Load(editor, data);
    const double first = Milliseconds([&] { Paint(editor); });
    const double large = MedianMilliseconds(kRuns, [&] { Paint(editor); });
    fmt::print("{:<10}{:<10}{:>8.2f}{:>10.2f}{:>8.2f}{:>14.2f}\n", code, content, small, large, large / small, first);
}

void MeasureTyping(CHexEdit& editor, const char* where, Qt::Key key) {
    QTest::keyClick(&editor, key, Qt::ControlModifier);
    std::vector<double> times(kRuns);
    std::ranges::generate(times, [&] {
        return Milliseconds([&] {
            QTest::keyClicks(&editor, "41");
            Paint(editor);
        });
    });
    fmt::print("Typing a byte at the {} of 256 MiB: {:.2f} ms, at worst {:.2f} ms\n", where, Median(times),
               std::ranges::max(times));
}

/// Plain text from another program, of which every eighth character may be one that code page 932 lacks.
void MeasurePaste(CHexEdit& editor) {
    constexpr int kCharacters = 100'000;
    const auto paste = [&](const QString& eighth) {
        QString text;
        for (int i = 0; i < kCharacters; ++i) {
            text += i % 8 == 7 ? eighth : i % 2 == 0 ? QString("温") : QString("a");
        }
        QGuiApplication::clipboard()->setText(text);
        editor.SetData({});
        return Milliseconds([&] { editor.Paste(); });
    };
    const double common = paste("度");
    const double lacking = paste("é");
    fmt::print("Pasting {} characters of plain text: {:.0f} ms, {:.0f} ms when every eighth is one that becomes '?'\n",
               kCharacters, common, lacking);
}

void MeasureCopy(CHexEdit& editor) {
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    fmt::print("Copying 256 MiB: {:.0f} ms\n", Milliseconds([&] { editor.Copy(); }));
}

void Run() {
    CHexEdit editor;
    editor.resize(kWindowSize);
    editor.SetViewSettings({.FontHeight = 14});
    editor.show();
    QApplication::processEvents();

    fmt::print("Painting the last page, {} rows (ms)\n", editor.Layout().VisibleRows());
    fmt::print("{:<20}{:>8}{:>10}{:>8}{:>14}\n", "", "4 KiB", "256 MiB", "ratio", "first paint");
    const Bytes noise = LargeNoise();
    for (const auto& [code, name] : kCodes) {
        editor.SetViewSettings({.FontHeight = 14, .CharCode = code});
        ComparePainting(editor, name, "English", LargeText("GET /status HTTP/1.1\r\nHost: localhost\r\n", code));
        ComparePainting(editor, name, "Japanese", LargeText("温度センサーの値を、毎秒１回送信します。\r\n", code));
        ComparePainting(editor, name, "random", noise);
    }
    MeasureTyping(editor, "end", Qt::Key_End);
    MeasureTyping(editor, "start", Qt::Key_Home);
    MeasureCopy(editor);
    MeasurePaste(editor);
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    kestrune::Run();
}
