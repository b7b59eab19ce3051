// The main window inside the test's own process, for what needs both a real desktop and a look at the widgets.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QWindow>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/comm_settings/comm_settings_dialog.h"
#include "app/comm_settings/dll_select_dlg.h"
#include "app/comm_settings/host_name_dlg.h"
#include "app/comm_settings/ip_lookup_dlg.h"
#include "app/comm_settings/random_input_dlg.h"
#include "app/comm_settings/random_set_dlg.h"
#include "app/comm_settings/sock_opt_dlg.h"
#include "app/frame/looks.h"
#include "app/frame/main_frame.h"
#include "app/log/logview.h"
#include "app/log/save_format_dlg.h"
#include "app/other_settings/other_settings_dialog.h"
#include "app/panes/log_detail_dlg.h"
#include "app/program_state.h"
#include "app/tools/about_dlg.h"
#include "app/tools/command_tool_dlg.h"
#include "app/tools/sock_err_list_dlg.h"
#include "editors/controls/pane_tool_bar.h"
#include "editors/hex/data_analyze_dlg.h"
#include "editors/hex/hex_edit.h"
#include "editors/hex/marker_dlg.h"
#include "editors/hex/marker_info_dlg.h"
#include "editors/text/text_input_dlg.h"
#include "platform/ui/common_look.h"
#include "tests/support/flood.h"
#include "tests/support/ui/widgets.h"
#include "tests/support/virtual_desktop.h"

namespace kestrune::test {
namespace {

// Gives a size as text, such as "900x600", so that a failed comparison prints something readable.
std::string Describe(QSize size) {
    return fmt::format("{}x{}", size.width(), size.height());
}

// Gives, for example, "900x600 at 60,50".
std::string Describe(const QRect& rect) {
    return fmt::format("{} at {},{}", Describe(rect.size()), rect.x(), rect.y());
}

/// A screen of weston's: its size in weston's own units, weston's scale and Qt's scale factor; with `Seat`, a keyboard
/// and a mouse.
struct WestonScreen {
    int Width;
    int Height;
    int Scale;
    // Kept as text because it goes into QT_SCALE_FACTOR as it stands. It multiplies with weston's
    // scale: 2 there and "1" here make two pixels to each of Qt's units.
    const char* QtScale;
    bool Seat = false;
};

/// A dialog with its frame as the window system tells it, which is also what the program goes by. The widget's own
/// frame geometry can keep an empty frame for good when the frame comes after the dialog's last move.
QRect FrameOf(const QWidget& dialog) {
    // The window handle is null until the dialog has a native window, so the dialog must have been
    // shown before.
    return dialog.windowHandle()->frameGeometry();
}

// Builds the whole application inside the test's process: the desktop first, then the environment,
// the `QApplication`, the program's state and, through `Show` or `Start`, the main window. What
// the desktop shows is checked with `desktop_`, what the widgets hold by looking into `frame_`.
class Window : public testing::Test {
protected:
    /// `scale` is Qt's scale factor for the whole desktop. With `wayland` the window is on that screen of a Wayland
    /// compositor, not on the X display of size `xScreen`.
    explicit Window(const char* scale = "1", std::optional<WestonScreen> wayland = {}, QSize xScreen = {1280, 800})
        : desktop_(xScreen.width(), xScreen.height()) {
        // Qt reads these variables while `QApplication` is being made, so they must be set before
        // `application_`. They outlive the test in this process, which is why each test sets them
        // again, and the programs it starts inherit them.
        qputenv("QT_SCALE_FACTOR", scale);
        qputenv("DISPLAY", desktop_.Display().c_str());
        qputenv("LC_ALL", "C.UTF-8");  // Or xdotool could not read the Japanese captions.
        qputenv("QT_QPA_PLATFORM", "xcb");
        wayland_ = wayland;
        if (wayland) {
            compositor_ = desktop_.StartWayland(wayland->Width, wayland->Height, wayland->Scale, wayland->Seat);
            // Overrides the "xcb" from above; the platform is named each time, so nothing is left
            // to Qt's own choice.
            qputenv("QT_QPA_PLATFORM", "wayland");
            qputenv("WAYLAND_DISPLAY", VirtualDesktop::kWaylandSocket);
        }
        // No bus answers at this address, which keeps the test away from the session of the person
        // who runs it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        qputenv("XDG_CONFIG_HOME", desktop_.Home().Root().c_str());
        qputenv("XDG_RUNTIME_DIR", desktop_.Home().Root().c_str());
        // Has an effect only before the application object exists. With it the look does not
        // depend on the settings of the machine's desktop, nor with the next line on the
        // resolution its screen reports.
        QApplication::setDesktopSettingsAware(false);
        QApplication::setAttribute(Qt::AA_Use96Dpi);
        application_.emplace(argumentCount_, arguments_);
        InstallCommonLook();
        ApplyLook(Theme::VisualStudio2005);
        state_.emplace();
    }

    // Makes the window without `ActivateFrame`, for tests that do not ask how a start places it.
    void Show() { ShowActive(*frame_.emplace(*state_).centralWidget()); }

    /// Opens the main window as a start of the program does, and waits until the desktop shows it.
    void Start() {
        frame_.emplace(*state_).ActivateFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*frame_));
        // The window manager adds the frame some time after the window is exposed. Until then both
        // rectangles are equal, and a placement read or stored now would lack the frame.
        ASSERT_TRUE(WaitUntil([&] { return frame_->frameGeometry() != frame_->geometry(); })) << "no frame";
        QApplication::processEvents();
    }

    /// Closes the main window as its close button does, which stores its placement.
    void CloseAndForget() {
        // `state_` and `application_` live on, so the next `Start` makes a new window from the
        // state that this one left behind.
        frame_->close();
        frame_.reset();
    }

    /// The screen as a window with its frame may take it: the screen's available area, less on Wayland the panel
    /// that Qt does not know of.
    QRect Room() const {
        constexpr int kPanelHeight = 32;  ///< In weston's units.
        QRect room = frame_->screen()->availableGeometry();
        if (wayland_) {
            // Weston's units become pixels by weston's scale and Qt's units by the device pixel
            // ratio. With weston's scale 1 and Qt's 1.5 the panel takes 32 * 1 / 1.5 = 21.3 units,
            // and the top moves down by 21. The bottom stays where it is, so the height shrinks by
            // as much.
            room.setTop(room.top() + kPanelHeight * wayland_->Scale / frame_->devicePixelRatioF());
        }
        return room;
    }
    QAction& Action(const char* name) { return Find<QAction>(*frame_, name); }
    CLogview& Log() { return *frame_->findChild<CLogview*>(); }

    bool IsOnScreen(const char* caption) const { return !desktop_.FindWindow(caption).empty(); }

    void Minimize() {
        // Goes through the window manager, as a user's click does. It needs the id of an X window
        // and so does not work on Wayland.
        desktop_.Run({"xdotool", "windowminimize", std::to_string(frame_->winId())});
        ASSERT_TRUE(WaitUntil([&] { return frame_->isMinimized(); }));
        QApplication::processEvents();
    }

    // The order of these members matters, because they are destroyed from the last to the first:
    // the window goes before the state, the state before the application, and the application
    // before the compositor and the desktop that it is connected to.
    VirtualDesktop desktop_;
    std::unique_ptr<ChildProcess> compositor_;
    std::optional<WestonScreen> wayland_;
    // `QApplication` keeps references to the count and the array for as long as it lives. They are
    // therefore members, declared before it, and not locals of the constructor.
    int argumentCount_ = 1;
    char name_[5] = "test";
    char* arguments_[2] = {name_, nullptr};
    std::optional<QApplication> application_;
    std::optional<ProgramState> state_;
    std::optional<CMainFrame> frame_;
};

TEST_F(Window, AtTheFirstStartEverythingHasRoom) {
    Show();
    // Gives the detail pane 4096 bytes to show, so that it is measured with content.
    frame_->findChild<CLogDetailDlg*>()->ShowLogData({.Kind = LogEntryKind::Received, .Data = Bytes(4096)});
    QApplication::processEvents();

    EXPECT_TRUE(frame_->screen()->geometry().contains(frame_->frameGeometry()));
    EXPECT_GE(Log().width(), 600);
    EXPECT_GE(Log().height(), 300);
    QStringList captions;
    for (const QDockWidget* dock : frame_->findChildren<QDockWidget*>()) {
        // Takes the part of the pane that can really be seen. A pane hidden behind another has an
        // empty region and fails here, although its own size may be ample.
        const QSize shown = dock->visibleRegion().boundingRect().size();
        EXPECT_TRUE(shown.width() >= 240 && shown.height() >= 170) << dock->objectName().toStdString();
        captions << dock->windowTitle();
    }
    // The captions stand in the order in which the window made its panes, so a new, moved or
    // renamed pane has to be entered here.
    EXPECT_EQ(captions.join('|'), "送信ﾃﾞｰﾀｴﾃﾞｨﾀ|詳細ﾛｸﾞﾃﾞｰﾀ|接続状況|送信ﾃﾞｰﾀｴｸｽﾌﾟﾛｰﾗ|ｽｸﾘﾌﾟﾄ1|ｽｸﾘﾌﾟﾄ2");
    const QList<CHexEdit*> hexViews = frame_->findChildren<CHexEdit*>();
    ASSERT_EQ(hexViews.size(), 2);
    for (const CHexEdit* view : hexViews) {
        EXPECT_TRUE(view->isVisible());
        EXPECT_GE(view->width(), view->sizeHint().width());
    }
}

class ScaledWindow : public Window, public testing::WithParamInterface<const char*> {
protected:
    ScaledWindow() : Window(GetParam()) {}

    /// The part of the widget that can be seen on the screen.
    QRect Shown(const QWidget& widget) const {
        // The widget is brought to screen coordinates and then cut down to the window and to the
        // available screen. If the result is as large as the widget, nothing of it is out of
        // sight.
        return QRect(widget.mapToGlobal(QPoint()), widget.size())
            .intersected(frame_->geometry())
            .intersected(frame_->screen()->availableGeometry());
    }
};

TEST_P(ScaledWindow, AtTheFirstStartTheWindowFitsTheScreenAndThePanesGiveWayToTheStatusBar) {
    Show();
    QApplication::processEvents();
    EXPECT_TRUE(frame_->screen()->availableGeometry().contains(frame_->frameGeometry()));
    for (const char* pane : {"port1_pane", "port2_pane"}) {
        const QWidget& shown = Find<QWidget>(*frame_, pane);
        EXPECT_TRUE(shown.isVisible()) << pane;
        EXPECT_EQ(Shown(shown).size(), shown.size()) << pane;
    }
    const QWidget& sendButtons = *Find<QDockWidget>(*frame_, "send_bar").findChild<CPaneToolBar*>();
    for (const QToolButton* button : sendButtons.findChildren<QToolButton*>()) {
        // A button's geometry is counted from its parent, so it can be compared with the bar's own
        // rectangle. A button that has no room in the bar reaches beyond it.
        EXPECT_TRUE(sendButtons.rect().contains(button->geometry()))
            << button->defaultAction()->objectName().toStdString();
    }
}

TEST_P(ScaledWindow, TheStoredPlacementComesBackAsItWasStoredStartAfterStart) {
    Start();
    // The user's own place and size, in the screen's pixels, which the scale need not divide.
    const std::string id = std::to_string(frame_->winId());
    // At scale 2 a width of 901 pixels is 450.5 of Qt's units, and at 1.5 it is 600.67. A
    // placement that were rounded at each start or close could creep, so the window is started
    // twice more and compared with the first reading each time.
    desktop_.Run({"xdotool", "windowsize", "--sync", id, "901", "601", "windowmove", "--sync", id, "61", "51"});
    ASSERT_TRUE(WaitUntil([&] { return frame_->frameGeometry().topLeft() != QPoint(); }));
    QApplication::processEvents();
    const QRect stored = frame_->geometry();
    for (const int start : {2, 3}) {
        CloseAndForget();
        Start();
        EXPECT_TRUE(WaitUntil([&] { return frame_->geometry() == stored; }))
            << "start " << start << ": " << Describe(frame_->geometry()) << " for " << Describe(stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWindow, testing::Values("1", "1.5", "2"));

class WaylandWindow : public Window, public testing::WithParamInterface<WestonScreen> {
protected:
    WaylandWindow() : Window(GetParam().QtScale, GetParam()) {}
};

TEST_P(WaylandWindow, AtTheFirstStartTheWholeWindowWithItsOwnTitleBarIsInSightBelowThePanel) {
    constexpr int kPanelHeight = 32;  ///< In weston's units.
    frame_.emplace(*state_).ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*frame_));

    const QSize whole = frame_->frameGeometry().size();
    // On Wayland Qt draws the title bar itself, and the frame's geometry includes it. If both
    // heights were equal, the checks below would measure a window without its bar.
    ASSERT_GT(whole.height(), frame_->height()) << "Qt draws no title bar";
    const QSize screen = frame_->screen()->size();
    EXPECT_LE(whole.width(), screen.width());
    // The panel in Qt's units: 32 * 2 / 2 = 32 on the screen with weston's scale 2, but 32 * 1 / 2
    // = 16 on the one with Qt's scale 2. Only sizes are compared, as Qt is not told where the
    // window is.
    EXPECT_LE(whole.height(), screen.height() - kPanelHeight * GetParam().Scale / frame_->devicePixelRatioF());
    for (const char* pane : {"port1_pane", "port2_pane"}) {
        const QWidget& shown = Find<QWidget>(*frame_, pane);
        EXPECT_TRUE(shown.isVisible()) << pane;
        // Together with the size checked above, this puts the pane in sight: it lies within the
        // window, and the window fits the screen.
        EXPECT_TRUE(frame_->rect().contains(QRect(shown.mapTo(&*frame_, QPoint()), shown.size()))) << pane;
    }
}

TEST_P(WaylandWindow, TheStoredSizeComesBackAsItWasStoredStartAfterStart) {
    Start();
    // Every later start is compared with this size and not with the one before it, so a window
    // that grows by a little each time fails as well.
    const QSize first = frame_->size();
    for (const int start : {2, 3, 4}) {
        CloseAndForget();
        Start();
        EXPECT_EQ(Describe(frame_->size()), Describe(first)) << "start " << start;
    }
}

#ifdef __SANITIZE_ADDRESS__
// Qt's Wayland plugin leaves some of what it took to the end of the process, which the leak check takes for a fault.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WaylandWindow);
#else
// Among these are screens that Qt's scale does not divide evenly: 1366 / 1.25 is 1092.8 and 768 /
// 1.25 is 614.4.
INSTANTIATE_TEST_SUITE_P(Screens, WaylandWindow,
                         testing::Values(WestonScreen{1024, 600, 1, "1"}, WestonScreen{1366, 768, 1, "1"},
                                         WestonScreen{1920, 1080, 1, "1.5"}, WestonScreen{1024, 600, 2, "1"},
                                         WestonScreen{1270, 770, 1, "2"}, WestonScreen{1366, 768, 1, "1.25"}));
#endif

#ifndef __SANITIZE_ADDRESS__
class WaylandDesktop : public Window {
protected:
    // The last value asks for the seat, since a window can only become active where there is a
    // keyboard to give it the focus.
    WaylandDesktop() : Window("2", WestonScreen{1270, 770, 1, "2", true}) {}
};

TEST_F(WaylandDesktop, TheWindowKeepsItsSizeWhenTheFocusGoesAndComesBack) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return frame_->isActiveWindow(); }));
    // At Qt's scale 2 the screen measures 635x385 units, 16 of them under the panel, so this size
    // has room and nothing forces the window to change it.
    const QSize shown(600, 320);
    frame_->resize(shown);
    ASSERT_TRUE(WaitUntil([&] { return frame_->size() == shown; }));
    for (const int time : {1, 2}) {
        SCOPED_TRACE(time);
        // Another window takes the focus for a while; then the window gets it back.
        auto other = desktop_.Start(
            {"env", fmt::format("WAYLAND_DISPLAY={}", VirtualDesktop::kWaylandSocket), "weston-simple-shm"});
        ASSERT_TRUE(WaitUntil([&] { return !frame_->isActiveWindow(); }));
        // Dropping the process ends it; its window goes, and the compositor gives the focus back.
        other.reset();
        ASSERT_TRUE(WaitUntil([&] { return frame_->isActiveWindow(); }));
        EXPECT_TRUE(WaitUntil([&] { return frame_->size() == shown; }))
            << Describe(frame_->size()) << " for " << Describe(shown);
    }
}
#endif

/// Every dialog of the program, made as its command makes it.
const std::vector<std::pair<const char*, std::function<QDialog*(CMainFrame&, ProgramState&)>>> kDialogs = {
    {"comm settings",
     [](CMainFrame& frame, ProgramState& state) {
         // The frame is the dialog's parent, but the caller owns the dialog and deletes it before
         // the frame. A deleted child leaves its parent's list, so it is not deleted twice.
         return new CCommSettingsDialog(state.CommSettings, false, 0, &frame);
     }},
    {"other settings",
     [](CMainFrame& frame, ProgramState& state) { return new COtherSettingsDialog(state.OtherSettings, &frame); }},
    {"text entry",
     [](CMainFrame& frame, ProgramState&) {
         return new CTextInputDlg(ShownText(CopyBytes("text"), TextCode::ShiftJis), &frame);
     }},
    {"marker", [](CMainFrame& frame, ProgramState&) { return new CMarkerDlg({.Start = 0, .Length = 1}, &frame); }},
    {"marker list", [](CMainFrame& frame, ProgramState&) { return new CMarkerInfoDlg(*frame.findChild<CHexEdit*>()); }},
    {"data analysis",
     [](CMainFrame& frame, ProgramState&) { return new CDataAnalyzeDlg(0, CopyBytes("12345678"), &frame); }},
    {"random region", [](CMainFrame& frame, ProgramState&) { return new CRandomSetDlg(CopyBytes("random"), &frame); }},
    {"random value", [](CMainFrame& frame, ProgramState&) { return new CRandomInputDlg(&frame); }},
    {"socket options", [](CMainFrame& frame, ProgramState&) { return new CSockOptDlg({}, &frame); }},
    {"host name",
     [](CMainFrame& frame, ProgramState&) {
         // The lookup handed in finds no address, so the dialog opens without asking the network.
         return new CHostNameDlg([](const std::string&) { return std::vector<Ipv4Address>(); }, &frame);
     }},
    {"host lookup",
     [](CMainFrame& frame, ProgramState&) {
         return new CIpLookupDlg(
             "host", [](const std::string&) { return std::vector<Ipv4Address>(); }, &frame);
     }},
    {"extension choice", [](CMainFrame& frame, ProgramState&) { return new CDllSelectDlg({}, &frame); }},
    {"log format", [](CMainFrame& frame, ProgramState&) { return new CSaveFormatDlg(&frame); }},
    {"socket errors", [](CMainFrame& frame, ProgramState&) { return new CSockErrListDlg(&frame); }},
    {"about",
     [](CMainFrame& frame, ProgramState& state) { return new CAboutDlg(state.WsaData, state.LuaModules, &frame); }},
    {"command tool", [](CMainFrame& frame, ProgramState&) { return new CCommandToolDlg(&frame); }},
};

class SmallScreen : public Window, public testing::WithParamInterface<bool> {
protected:
    // The parameter chooses between Wayland, when true, and X. The screen is 1024x600 in both
    // cases.
    SmallScreen()
        : Window("1", GetParam() ? std::optional(WestonScreen{1024, 600, 1, "1"}) : std::nullopt, {1024, 600}) {}
};

TEST_P(SmallScreen, EveryDialogOpensWithinTheScreenAndWhatFitsKeepsItsSize) {
    Start();
    for (const auto& [name, make] : kDialogs) {
        SCOPED_TRACE(name);
        // Made anew in each round and deleted at its end, so no dialog is open while the next is
        // measured.
        std::unique_ptr<QDialog> dialog(make(*frame_, *state_));
        // Its size as it would be shown where there is room enough: what it asked for, or else what it needs.
        if (!dialog->testAttribute(Qt::WA_Resized)) {
            dialog->adjustSize();
        }
        const QSize asked = dialog->size();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        ASSERT_TRUE(WaitUntil([&] { return FrameOf(*dialog) != dialog->geometry(); })) << "no frame";
        QApplication::processEvents();

        const QRect whole = FrameOf(*dialog);
        // What the frame adds to the dialog in both directions, known only now that the frame is
        // there.
        const QSize frame = whole.size() - dialog->size();
        // `expandedTo` takes the larger value in each direction, so the room stays unchanged only
        // if the dialog fits both ways. In a room of 1024x568, a dialog of 500x600 gives 1024x600:
        // it does not fit, may be made smaller, and its size is not compared.
        if (Room().size().expandedTo(asked + frame) == Room().size()) {
            EXPECT_EQ(Describe(dialog->size()), Describe(asked));
        }
        if (wayland_) {
            // Qt knows no place of a window there.
            EXPECT_EQ(Room().size().expandedTo(whole.size()), Room().size()) << Describe(whole);
        } else {
            EXPECT_TRUE(Room().contains(whole)) << Describe(whole);
        }
        dialog->hide();
    }
}

#ifdef __SANITIZE_ADDRESS__
INSTANTIATE_TEST_SUITE_P(X, SmallScreen, testing::Values(false));
#else
INSTANTIATE_TEST_SUITE_P(XAndWayland, SmallScreen, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& wayland) { return wayland.param ? "Wayland" : "X"; });
#endif

/// A desktop of 1280x720, on X or on weston's screen, with Qt's scale factor.
struct SmallDesktop {
    // Becomes the end of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* Name;
    const char* QtScale;
    // Empty for a desktop on X.
    std::optional<WestonScreen> Wayland;
};

class ScreenOfTheLastRunWasLarger : public Window, public testing::WithParamInterface<SmallDesktop> {
protected:
    ScreenOfTheLastRunWasLarger() : Window(GetParam().QtScale, GetParam().Wayland, {1280, 720}) {}

    // Waits for nothing itself; the caller repeats it, because the window may still be on its way
    // to its final size.
    bool IsWithinRoom() const {
        const QRect whole = frame_->frameGeometry();
        // Qt knows no place of a window on Wayland.
        return wayland_ ? Room().size().expandedTo(whole.size()) == Room().size() : Room().contains(whole);
    }
};

TEST_P(ScreenOfTheLastRunWasLarger, TheWindowComesBackWithinTheScreenAndThenKeepsThatSize) {
    Start();
    // As a laptop's window is stored on the larger monitor that it has left.
    const QSize larger = Room().size() + QSize(6, 16);
    // In a room of 1280x720 this makes 1286x736, and the frame comes on top, so the window is too
    // large in both directions. Closing it stores that size for the next start.
    frame_->resize(larger);
    ASSERT_TRUE(WaitUntil([&] { return frame_->size() == larger; })) << Describe(frame_->size());
    CloseAndForget();
    Start();
    EXPECT_TRUE(WaitUntil([&] { return IsWithinRoom(); })) << Describe(frame_->frameGeometry());
    const QWidget& status = *frame_->statusBar();
    // A smaller window alone would not do: its content must have shrunk with it, or the status bar
    // at the bottom would be cut off.
    EXPECT_TRUE(frame_->rect().contains(QRect(status.mapTo(&*frame_, QPoint()), status.size())));

    // The size after the fitting is what the next two starts must give again. A window that made
    // room for its frame at every start would get smaller each time.
    const QRect fitted = frame_->geometry();
    for (const int start : {3, 4}) {
        CloseAndForget();
        Start();
        // Qt knows no place of a window on Wayland.
        const auto placement = [&](const QRect& rect) { return wayland_ ? Describe(rect.size()) : Describe(rect); };
        EXPECT_EQ(placement(frame_->geometry()), placement(fitted)) << "start " << start;
    }
}

const SmallDesktop kSmallDesktops[] = {
    {"X", "1", {}},
    {"X125", "1.25", {}},
    {"X150", "1.5", {}},
#ifndef __SANITIZE_ADDRESS__
    {"Wayland", "1", WestonScreen{1280, 720, 1, "1"}},
    {"Wayland125", "1.25", WestonScreen{1280, 720, 1, "1.25"}},
    {"Wayland150", "1.5", WestonScreen{1280, 720, 1, "1.5"}},
    {"WestonScale2", "1", WestonScreen{1280, 720, 2, "1"}},
#endif
};

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenOfTheLastRunWasLarger, testing::ValuesIn(kSmallDesktops),
                         [](const testing::TestParamInfo<SmallDesktop>& desktop) { return desktop.param.Name; });

TEST_F(Window, ShortcutsWorkInEveryPaneDockedOrFloating) {
    Show();
    int presses = 0;
    // Counts how often the action fires, whichever window had the keyboard.
    QObject::connect(&Action("port1_start"), &QAction::triggered, [&] { ++presses; });
    state_->CommSettings.Ports[0].CommType = CommType::None;

    for (QDockWidget* dock : frame_->findChildren<QDockWidget*>()) {
        for (const bool floating : {false, true}) {
            SCOPED_TRACE(dock->objectName().toStdString() + (floating ? " floating" : " docked"));
            dock->setFloating(floating);
            // `window()` is the main window while the pane is docked, and the pane itself once it
            // floats.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dock->window()));
            ShowActive(*dock->widget());
            ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == dock->window(); }));
            const int before = presses;
            // Ctrl+1 must fire the action exactly once: no more presses means that the key was
            // lost in this pane, and two that it was handled twice. Ctrl+3 then has to make the
            // action available again, which the next round needs.
            desktop_.Press({"ctrl+1", "ctrl+3"});
            ASSERT_TRUE(WaitUntil([&] { return presses == before + 1 && Action("port1_start").isEnabled(); }));
        }
    }
}

TEST_F(Window, KeepsPaintingUnderAFloodAndStopsItOnAKey) {
    class PaintCounter : public QObject {
        // Returning false passes every event on, so the log still paints itself while its paints
        // are counted.
        bool eventFilter(QObject*, QEvent* event) override {
            Count += event->type() == QEvent::Paint;
            return false;
        }

    public:
        int Count = 0;
    } paints;
    PortSettings& port = state_->CommSettings.Ports[0];
    // The small buffer breaks the flood into many entries of 16 bytes at most, each of which the
    // log has to take in.
    port = {.UsePort = true, .CommType = CommType::TcpServer, .RecvBufferSize = 16, .ServerPort = FreePort()};
    Show();
    Action("auto_scroll").trigger();
    Action("port1_start").trigger();
    // Only when the label reports that connections are accepted is there a server for the flood to
    // connect to.
    ASSERT_TRUE(WaitUntil([&] { return Find<QLabel>(*frame_, "port1_state").text() == "接続受付中 [0000]"; }));
    const Flood flood(port.ServerPort);

    // Paints are counted from here on, when the log holds as many entries as it may and stays that
    // full.
    ASSERT_TRUE(WaitUntil([&] { return Log().GetLogCount() == state_->OtherSettings.MaxLog; }));
    Log().viewport()->installEventFilter(&paints);
    EXPECT_TRUE(WaitUntil([&] { return paints.Count >= 10; }));
    // With automatic scrolling on, the selection has to keep up with the newest row.
    EXPECT_EQ(Log().SelectedRow(), Log().model()->rowCount() - 1);
    // If the flood had broken off by now, the paints above would prove nothing.
    ASSERT_FALSE(flood.Broken());

    desktop_.Press({"ctrl+3"});
    // The key has to get through while data keeps pouring in. The broken flood shows that the
    // connection was really cut, not only that the buttons changed.
    EXPECT_TRUE(WaitUntil([&] { return flood.Broken() && Action("port1_start").isEnabled(); }));
}

TEST_F(Window, ADragInTextEntryOntoALineWhoseTopIsOutOfViewMovesTheWord) {
    constexpr int kLongLine = 2000;
    const QString dragged = "BBBBBBBBBB";
    CTextInputDlg dialog(ShownText({}, TextCode::ShiftJis));
    ShowActive(dialog);
    ASSERT_TRUE(WaitUntil([&] { return FrameOf(dialog) != dialog.geometry(); })) << "no frame";
    QApplication::processEvents();
    auto& box = Find<QPlainTextEdit>(dialog, "text");
    // Pasting leaves the cursor at the end of the text. The 2000 A's wrap over many rows, so the
    // start of their line scrolls out of view; the word stands alone on the second line.
    QApplication::clipboard()->setText(QString(kLongLine, 'A') + '\n' + dragged + QString("\nCCCCCCCCCC").repeated(5));
    box.paste();
    QApplication::processEvents();

    // The word is picked up by a double click and let go on the last row of the long line that is in view, a few
    // characters before its end.
    const auto placeOf = [&](int position) {
        // A cursor of its own finds the place on the screen without moving the one in the box. At
        // scale 1 Qt's units are pixels, so xdotool can use the result as it is.
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        return box.viewport()->mapToGlobal(box.cursorRect(cursor).center());
    };
    // A line break counts as one position, so the word starts at 2001 and its middle is at 2006.
    const QPoint word = placeOf(kLongLine + 1 + dragged.size() / 2);
    const QPoint target = placeOf(kLongLine - 4);
    // Makes sure that the case is the intended one: the first character of the long line must be
    // out of view.
    ASSERT_FALSE(box.viewport()->rect().contains(box.viewport()->mapFromGlobal(placeOf(0))));
    const auto point = [](QPoint at) { return VirtualDesktop::Words{std::to_string(at.x()), std::to_string(at.y())}; };
    // The whole gesture is one command, with pauses in it that let the box follow. The second of
    // rest after the double click keeps the next press from counting as a third click; that press
    // and the short move upwards then start the drag.
    VirtualDesktop::Words input = {"xdotool", "mousemove"};
    for (const auto& part : {point(word),
                             {"click", "--repeat", "2", "1", "sleep", "1", "mousedown", "1", "mousemove"},
                             point(word + QPoint(0, -8)),
                             {"sleep", "0.2", "mousemove"},
                             point(target),
                             {"sleep", "0.3", "mouseup", "1"}}) {
        input.insert(input.end(), part.begin(), part.end());
    }
    // Started and not waited for: the drag needs this process to handle its events meanwhile,
    // which `WaitUntil` does.
    const auto mouse = desktop_.Start(input);
    ASSERT_TRUE(WaitUntil([&] { return box.document()->firstBlock().text().contains(dragged); }));
    // The drop lands before the last four A's, at index 1996.
    EXPECT_EQ(box.document()->firstBlock().text().indexOf(dragged), kLongLine - 4);
    // The word's old line is empty, so the word was moved and not copied.
    EXPECT_EQ(box.document()->firstBlock().next().text(), "");
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect().center()));
}

TEST_F(Window, TheStatusBarFollowsTheLockKeys) {
    // Pressed before the window exists, so the window has to ask for the state of the key when it
    // opens and cannot rely on seeing the key go down.
    desktop_.Press({"Num_Lock"});
    Show();
    const auto shown = [&](const char* pane) { return Find<QWidget>(*frame_, pane).findChild<QLabel*>()->text(); };
    EXPECT_EQ(shown("NUM"), "NUM");
    EXPECT_EQ(shown("CAP"), "");

    desktop_.Press({"Caps_Lock", "Num_Lock"});
    EXPECT_TRUE(WaitUntil([&] { return shown("CAP") == "CAP" && shown("NUM").isEmpty(); }));
}

TEST_F(Window, StaysOnTopFromOneCtrlTToTheNext) {
    Show();
    const std::string id = std::to_string(frame_->winId());
    for (const bool expected : {true, false}) {
        desktop_.Press({"ctrl+t"});
        EXPECT_TRUE(WaitUntil([&] {
            // The property is what the window manager has made of the request. It is compared
            // together with the action's check mark, so that the two cannot drift apart unnoticed.
            const bool above = desktop_.Run({"xprop", "-id", id, "_NET_WM_STATE"}).find("_ABOVE") != std::string::npos;
            return above == expected && Action("topmost").isChecked() == expected;
        }));
    }
}

TEST_F(Window, HidesWhenMinimizedOnlyIfATrayCanBringItBack) {
    state_->OtherSettings.TrayMode = TrayMode::HideWhenMinimized;
    Show();
    // No tray runs yet, so the window may be minimized but must not be hidden, or nothing could
    // bring it back.
    Minimize();
    EXPECT_FALSE(frame_->isHidden());
    Action("show_window").trigger();
    ASSERT_TRUE(WaitUntil([&] { return frame_->isActiveWindow() && !frame_->isMinimized(); }));

    // A floating pane is a window of its own; the last check wants it back on the screen along
    // with the main window.
    Find<QDockWidget>(*frame_, "connect_bar").setFloating(true);
    ASSERT_TRUE(WaitUntil([&] { return IsOnScreen("^接続状況$"); }));
    const auto tray = desktop_.StartTray();
    ASSERT_TRUE(WaitUntil([&] { return desktop_.PointAtTrayIcon(); }));
    Minimize();
    EXPECT_TRUE(WaitUntil([&] { return frame_->isHidden(); }));
    // The tray may still be moving the icon, and a busy machine may tear a double click apart.
    EXPECT_TRUE(WaitUntil([&] {
        // Pointed at afresh in every try, because the icon may have moved since the last one.
        desktop_.PointAtTrayIcon();
        desktop_.Run({"xdotool", "click", "--repeat", "2", "--delay", "1", "1"});
        return !frame_->isHidden();
    }));
    EXPECT_TRUE(WaitUntil([&] { return IsOnScreen("Kestrune$") && IsOnScreen("^接続状況$"); }));
}

}  // namespace
}  // namespace kestrune::test
