// The standard editing keys in every pane and text dialog of the real program, with nothing to act on and a clipboard
// that nobody owns, as after a fresh start of X. The places are those of the first start's layout on the desktop's
// screen of 1280 by 800.

#include "tests/e2e/program_fixture.h"
#include "tests/support/eventually.h"

namespace kestrune::test {
namespace {

/// Paste, copy, cut, select all, undo and delete, in both spellings where there are two. Pasting comes first, while the
/// clipboard is still empty.
const VirtualDesktop::Words kEditingKeys = {"ctrl+v",       "shift+Insert", "ctrl+c", "ctrl+Insert", "ctrl+x",
                                            "shift+Delete", "ctrl+a",       "ctrl+z", "Delete"};

struct Point {
    int X;
    int Y;
};

struct Pane {
    const char* Name;
    Point Inside;
};

constexpr Pane kPanes[] = {
    {"log", {300, 300}},       {"connections", {250, 680}}, {"explorer", {630, 680}},  {"detail message", {1000, 680}},
    {"send data", {900, 480}}, {"script 1", {820, 250}},    {"script 2", {1120, 250}},
};
constexpr Point kBelowTheLogRows = {300, 500};
constexpr Point kThirdLogRow = {300, 143};
constexpr Point kDetailDump = {1000, 680};

struct Dialog {
    const char* Caption;
    Point Opener;                ///< A button of the main window, or nowhere when `Keys` open it.
    VirtualDesktop::Words Keys;  ///< Open it, when a key does.
    std::vector<Point> Pages;    ///< The items of its page tree; none when it has one page.
    int Widgets;                 ///< At least as many as Tab reaches on a page.
};

const Dialog kDialogs[] = {
    {"^ﾃｷｽﾄ入力", {893, 396}, {}, {}, 4},
    {"^通信設定$",
     {},
     {"F12"},
     {{100, 38}, {100, 74}, {100, 92}, {100, 128}, {100, 146}, {100, 164}, {100, 182}, {100, 218}},
     16},
    {"^その他の設定$", {}, {"F11"}, {{90, 20}, {90, 38}, {90, 56}}, 16},
    {"^コマンド発行ツール$", {416, 61}, {}, {}, 10},
    {"^ソケットエラー一覧$", {}, {"alt+t", "e"}, {}, 4},
    {"Version Infomation$", {450, 61}, {}, {}, 6},
};

/// Opened from the detail pane's tool bar while the dump shows a received byte, all of it selected.
const Dialog kDumpDialogs[] = {
    {"^マーカー設定$", {845, 587}, {}, {}, 8},
    {"^マーカー情報$", {869, 587}, {}, {}, 6},
    {"^データ解析$", {821, 587}, {}, {}, 4},
};

class EditingKeys : public ProgramFixture {
protected:
    void Click(Point point, int button = 1) const {
        desktop_.Run({"xdotool", "mousemove", std::to_string(point.X), std::to_string(point.Y), "click",
                      std::to_string(button)});
    }

    /// Leaves the clipboard and the selection to nobody.
    void EmptyTheClipboard() const {
        for (const char* selection : {"clipboard", "primary"}) {
            // This xclip owns it until it has answered one request.
            desktop_.Run({"xclip", "-selection", selection, "-loops", "1", "-i", "/dev/null"});
            desktop_.Run({"xclip", "-selection", selection, "-o"});
        }
    }

    /// Each key in the widget that has the keyboard, and in as many after it as Tab reaches.
    void PressInEach(int widgets) const {
        for (int widget = 0; widget < widgets; ++widget) {
            EmptyTheClipboard();
            desktop_.Press(kEditingKeys);
            desktop_.Press({"Tab"});
        }
    }

    void PressIn(const Pane& pane) const {
        SCOPED_TRACE(pane.Name);
        Click(pane.Inside);
        EmptyTheClipboard();
        Click(pane.Inside, 2);
        desktop_.Press(kEditingKeys);
        ExpectAlive(pane.Name);
    }

    void PressIn(const Dialog& dialog) const {
        SCOPED_TRACE(dialog.Caption);
        if (dialog.Keys.empty()) {
            Click(dialog.Opener);
        } else {
            desktop_.Press(dialog.Keys);
        }
        const std::string window = desktop_.Activate(dialog.Caption);
        // The middle of a dialog is its text box, where it has one.
        EmptyTheClipboard();
        desktop_.Run({"xdotool", "mousemove", "--window", window, "%50", "%50", "click", "2"});
        PressInEach(dialog.Widgets);
        for (const Point page : dialog.Pages) {
            desktop_.Run({"xdotool", "mousemove", "--window", window, std::to_string(page.X), std::to_string(page.Y),
                          "click", "1"});
            PressInEach(dialog.Widgets);
        }
        desktop_.Run({"wmctrl", "-ic", window});
        ASSERT_TRUE(Eventually([&] { return desktop_.FindWindow(dialog.Caption).empty(); }));
        ASSERT_TRUE(Eventually([&] { return Ended() || !desktop_.FindWindow(kMainWindow).empty(); }));
        ASSERT_FALSE(Ended()) << "after " << dialog.Caption;
        desktop_.Activate(kMainWindow);
        ExpectAlive(dialog.Caption);
    }

    /// Returns once the program has handled every key before, by a round trip through its main window.
    void ExpectAlive(const std::string& after) const {
        const std::string window = desktop_.FindWindow(kMainWindow);
        for (const bool above : {true, false}) {
            desktop_.Press({"ctrl+t"});
            ASSERT_TRUE(Eventually([&] {
                const bool isAbove =
                    desktop_.Run({"xprop", "-id", window, "_NET_WM_STATE"}).find("_ABOVE") != std::string::npos;
                return isAbove == above || Ended();
            }));
        }
        ASSERT_FALSE(Ended()) << "after " << after;
    }

    bool Ended() const { return program_->WaitForExit(std::chrono::milliseconds(0)).has_value(); }
};

TEST_F(EditingKeys, NeitherEmptyPanesNorTextDialogsMindThem) {
    Settings().UsePort = false;  // Which leaves the log empty.
    Launch();
    for (const Pane& pane : kPanes) {
        ASSERT_NO_FATAL_FAILURE(PressIn(pane));
    }
    for (const Dialog& dialog : kDialogs) {
        ASSERT_NO_FATAL_FAILURE(PressIn(dialog));
    }
    ASSERT_EQ(Close(), 0);

    Settings().UsePort = true;
    const int port = UseServer();
    Launch();
    TcpPeer::Connect(port).Send("x");
    WaitFor("<x");
    ASSERT_NO_FATAL_FAILURE(PressIn(Pane{"log without a selected row", kBelowTheLogRows}));
    Click(kThirdLogRow);
    ASSERT_NO_FATAL_FAILURE(PressIn(Pane{"detail dump", kDetailDump}));
    Click(kDetailDump);
    desktop_.Press({"ctrl+a"});
    for (const Dialog& dialog : kDumpDialogs) {
        ASSERT_NO_FATAL_FAILURE(PressIn(dialog));
    }
    EXPECT_EQ(Close(), 0);
}

}  // namespace
}  // namespace kestrune::test
