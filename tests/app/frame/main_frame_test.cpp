/*
 * Drives a complete main window through its own actions and widgets and checks what a user would
 * see of it: menus, captions, enabled commands, dialogs and panes. A test prepares the shared
 * program state, opens the window on it and then looks up widgets by type or object name. An
 * expected dialog must be queued before the action that opens it, because the trigger returns
 * after the dialog has closed. Results that come from sockets, threads or the log view arrive
 * through the event loop and have to be waited for. The tests of looks and instance ids at the end
 * need no window.
 */
#include "app/frame/main_frame.h"

#include <future>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "app/comm_settings/comm_settings_dialog.h"
#include "app/frame/looks.h"
#include "app/instance_id.h"
#include "app/log/logview.h"
#include "app/other_settings/other_settings_dialog.h"
#include "app/panes/log_detail_dlg.h"
#include "app/panes/script_dlg.h"
#include "app/panes/send_edit_dlg.h"
#include "app/panes/send_explorer_dlg.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/tools/about_dlg.h"
#include "app/tools/sock_err_list_dlg.h"
#include "editors/hex/hex_edit_dump.h"
#include "editors/hex/hex_edit_send.h"
#include "platform/ui/conversions.h"
#include "tests/app/log/sample_entries.h"
#include "tests/support/comm_set_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

/// "text [key]" for each item, and "-" for a separator.
QString Items(const QWidget& menu) {
    QStringList items;
    for (const QAction* action : menu.actions()) {
        // The key is in Qt's portable notation, so the expected strings hold on any platform.
        const QString key = action->shortcut().toString();
        items << (action->isSeparator() ? "-" : action->text() + (key.isEmpty() ? "" : " [" + key + "]"));
    }
    return items.join('|');
}

// The window is optional, so a test can fill state_ first and can later destroy the window or
// build a second one on the same state. The window works on state_ itself: settings that a test
// changes after Open() take effect in the running window.
class MainFrame : public testing::Test {
protected:
    // A settings file left behind would carry its layout into the next test, as
    // HiddenBarsAndPanesStayHiddenInTheNextRun shows. If there is no such file, remove() merely
    // returns false.
    ~MainFrame() override { std::filesystem::remove(SettingsFile::Location()); }

    // A second call destroys the old window before it builds the new one, which is how a test
    // plays the next run of the program.
    void Open() {
        frame_.emplace(state_).ActivateFrame();
        ShowActive(*frame_->centralWidget());
    }

    // The port is set up before the window is built, so its start command is enabled from the
    // beginning. Returns the TCP port to which peers can connect.
    int OpenWithServer() {
        state_.CommSettings.Ports[0] = {.UsePort = true, .CommType = CommType::TcpServer, .ServerPort = FreePort()};
        Open();
        return state_.CommSettings.Ports[0].ServerPort;
    }

    // Searches without a name, which suits types that the window holds once. Labels and dock
    // widgets are looked up by name instead.
    template <typename T>
    T& The() {
        return Find<T>(*frame_, {});
    }

    QAction& Action(const char* name) { return Find<QAction>(*frame_, name); }

    /// Which of the commands that come and go can be given now.
    QString Enabled() {
        QStringList names;
        // The result keeps the order of this list, so expected strings must name the commands in
        // the same order, as in "log_open port1_start".
        for (const char* name : {"log_open", "log_save", "log_export", "log_delete", "port1_start", "port1_send",
                                 "port1_stop", "port2_start", "port2_send", "port2_stop"}) {
            if (Action(name).isEnabled()) {
                names << name;
            }
        }
        return names.join(' ');
    }

    // Waits until label and commands fit together, since they follow the port's thread with a
    // delay. The result of the wait is dropped on purpose: the checks below then fail with the
    // actual texts instead of a bare timeout.
    void ExpectSoon(const QString& port1State, const QString& enabled) {
        const QLabel& label = Find<QLabel>(*frame_, "port1_state");
        std::ignore = WaitUntil([&] { return label.text() == port1State && Enabled() == enabled; });
        EXPECT_EQ(label.text(), port1State);
        EXPECT_EQ(Find<QWidget>(*frame_, "port1_pane").toolTip(), port1State);
        EXPECT_EQ(Enabled(), enabled);
    }

    // Destruction runs from the last member to the first: the window goes while the state that it
    // works on and the folder with its files still exist.
    TempFolder folder_;
    ProgramState state_;
    std::optional<CMainFrame> frame_;
    DialogScript dialogs_;
};

TEST_F(MainFrame, HasItsMenusToolBarAndTrayMenu) {
    state_.OtherSettings.ToolBarSize = ToolBarSize::Small;
    Open();
    // The loaded file's name joins the caption of the send pane, but the View menu below must go
    // on showing the pane's plain name. The ampersand must stay single in the caption: "a&&b.bin"
    // would fail the check.
    The<CHexEditSend>().LoadFile(folder_.Write("a&b.bin", "x"));

    QStringList menus;
    for (const QAction* title : frame_->menuBar()->actions()) {
        menus << title->text() + " " + Items(*title->menu());
    }
    // F8 is part of the item's text, after a tab, and not a shortcut of the action; otherwise
    // Items() would add " [F8]".
    EXPECT_EQ(
        menus.join('\n'),
        "ﾌｧｲﾙ(&F) ﾛｸﾞﾌｧｲﾙの読込(&L)...|ﾛｸﾞﾌｧｲﾙの保存(&W)...|ﾛｸﾞをﾃｷｽﾄで出力(&C)...|-|ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)\n"
        "設定(&E) 通信設定(&S)... [F12]|その他の設定(&D)... [F11]|-|最前面に表示(&T) [Ctrl+T]|自動ｽｸﾛｰﾙ(&A)|-|"
        "ﾛｸﾞ削除(&E)\tF8\n"
        "通信(&C) Port1 処理開始(&G) [Ctrl+1]|Port1 ﾃﾞｰﾀ送信(&1) [Ctrl+2]|Port1 処理終了(&H) [Ctrl+3]|-|"
        "Port2 処理開始(&J) [Ctrl+4]|Port2 ﾃﾞｰﾀ送信(&2) [Ctrl+5]|Port2 処理終了(&K) [Ctrl+6]\n"
        "ﾂｰﾙ(&T) ｺﾏﾝﾄﾞ発行ﾂｰﾙ(&N)...|ｿｹｯﾄｴﾗｰ一覧(&E)...\n"
        "表示(&V) ﾂｰﾙ ﾊﾞｰ(&T)|ｽﾃｰﾀｽ ﾊﾞｰ(&S)|-|送信ﾃﾞｰﾀｴﾃﾞｨﾀ|詳細ﾛｸﾞﾃﾞｰﾀ|接続状況|送信ﾃﾞｰﾀｴｸｽﾌﾟﾛｰﾗ|ｽｸﾘﾌﾟﾄ(1)|ｽｸﾘﾌﾟﾄ(2)\n"
        "ﾍﾙﾌﾟ(&H) Kestrune の情報(&A)...|ｻﾎﾟｰﾄﾍﾟｰｼﾞ(&S)...");
    EXPECT_TRUE(Find<QDockWidget>(*frame_, "send_bar").windowTitle().endsWith("a&b.bin"));

    // Besides collecting the names, this checks that each action has an icon, since a null pixmap
    // would leave a blank button.
    const auto names = [](const QWidget& holder) {
        QStringList found;
        for (const QAction* action : holder.actions()) {
            found << (action->isSeparator() ? "-" : action->objectName());
            EXPECT_TRUE(action->isSeparator() || !action->icon().pixmap(16).isNull()) << found.last().toStdString();
        }
        return found.join(' ');
    };
    const QString ports = "port1_start port1_send port1_stop port2_start port2_send port2_stop";
    EXPECT_EQ(names(The<QToolBar>()),
              "comm_settings - other_settings topmost auto_scroll log_delete - " + ports + " - command_tool about");
    EXPECT_EQ(The<QToolBar>().iconSize(), QSize(16, 16));
    EXPECT_EQ(names(Find<QMenu>(*frame_, "tray_menu")), "comm_settings - " + ports + " - show_window - exit");

    // The empty handlers do nothing with the dialogs; what counts is that the action opens one of
    // the given type.
    dialogs_.Expect<CSockErrListDlg>([](QDialog&) {});
    Action("socket_errors").trigger();
    dialogs_.Expect<CAboutDlg>([](QDialog&) {});
    Action("about").trigger();
}

TEST_F(MainFrame, CommandsStatusBarAndConnectionListFollowAServer) {
    const int port = OpenWithServer();
    const QAbstractItemModel& connections = *The<CConnectDlg>().model();
    ExpectSoon("None", "log_open port1_start");

    Action("port1_start").trigger();
    // These two are checked without waiting: loading a log, by command or by drop, must be barred
    // from the moment of the start, not from the thread's first report.
    EXPECT_FALSE(Action("log_open").isEnabled());
    EXPECT_FALSE(The<CLogview>().acceptDrops());
    ExpectSoon("接続受付中 [0000]", "log_delete port1_stop");

    TcpPeer first = TcpPeer::Connect(port);
    TcpPeer second = TcpPeer::Connect(port);
    // Sending needs a peer, so port1_send appears with the connections and goes again with the
    // last of them. The number in brackets counts the connections.
    ExpectSoon("接続受付中 [0002]", "log_delete port1_send port1_stop");
    EXPECT_TRUE(WaitUntil([&] { return connections.rowCount() == 2; }));
    first.Close();
    second.Close();
    ExpectSoon("接続受付中 [0000]", "log_delete port1_stop");

    Action("port1_stop").trigger();
    // The run has left entries in the log, so saving and exporting are now offered. While the port
    // ran, deleting was the one log command available.
    ExpectSoon("None", "log_open log_save log_export log_delete port1_start");
    EXPECT_TRUE(The<CLogview>().acceptDrops());
    EXPECT_EQ(connections.rowCount(), 0);

    // Deleting asks first, so the question must be queued. With the log empty again, just log_open
    // remains of the log commands.
    dialogs_.ExpectMessage(MessageId::ConfirmDeleteLog, QMessageBox::Question);
    Action("log_delete").trigger();
    ExpectSoon("None", "log_open port1_start");
}

TEST_F(MainFrame, ASettingsFileFillsThePanesAndTheCaption) {
    CCommSet set;
    set.SetName = "Line 3";
    set.SendEditorBytes = CopyBytes("abc");
    set.Ports[0].ScriptText = CopyBytes("one()");
    set.Ports[1].ScriptText = CopyBytes("two()");
    state_.CommSettings.SetFilePath = folder_.Write("line.kvt", AsText(CommSetFileBytes(set)));
    state_.OtherSettings.TrayMode = TrayMode::Icon;
    Open();
    // A file path in the state is not enough to change the caption; the file is read in
    // LoadCommSet().
    EXPECT_EQ(frame_->windowTitle(), "Default - Kestrune");

    frame_->LoadCommSet(CMainFrame::StartPorts::IfAutoStart);
    EXPECT_EQ(frame_->windowTitle(), "Line 3 - Kestrune");
    EXPECT_EQ(The<QSystemTrayIcon>().toolTip(), "Line 3 - Kestrune");
    EXPECT_EQ(The<CHexEditSend>().GetData(), CopyBytes("abc"));
    // The panes count from one and the ports from zero: script_bar1 shows the script of Ports[0].
    for (const auto& [bar, script] : {std::pair{"script_bar1", "one()"}, {"script_bar2", "two()"}}) {
        const Bytes shown = Find<CScriptDlg>(Find<QDockWidget>(*frame_, bar), {}).GetScriptBytes();
        EXPECT_TRUE(AsText(shown).starts_with(script));
    }
    // port1_start is still on offer, so loading with IfAutoStart has started nothing for this set.
    EXPECT_EQ(Enabled(), "log_open port1_start");
}

TEST_F(MainFrame, BytesReachTheSendEditorFromTheLogAndFromTheExplorer) {
    Open();
    Action("auto_scroll").trigger();
    // Nothing here selects the entry: the log view has to bring the new one into the dump by
    // itself, hence the wait.
    The<CLogview>().AddLog({.Kind = LogEntryKind::Received, .Data = CopyBytes("logged")});
    ASSERT_TRUE(WaitUntil([&] { return The<CHexEditDump>().GetData() == CopyBytes("logged"); }));
    Find<QAction>(The<CHexEditDump>(), "send_to_editor").trigger();
    EXPECT_EQ(The<CHexEditSend>().GetData(), CopyBytes("logged"));

    The<CLogview>().ClearLog();
    EXPECT_TRUE(WaitUntil([&] { return !The<CHexEditDump>().isVisible(); }));

    // Emitting the signal stands for a choice in the explorer. The file replaces the bytes that
    // came from the log and is not appended to them.
    emit The<CSendExplorerDlg>().FileChosen(folder_.Write("data", "chosen"));
    EXPECT_EQ(The<CHexEditSend>().GetData(), CopyBytes("chosen"));
}

TEST_F(MainFrame, PortSettingsAreLockedUntilTheLastThreadHasEnded) {
    OpenWithServer();
    const auto expectLock = [&](bool locked) {
        // The handler runs later, inside the trigger, and therefore captures the flag by value.
        dialogs_.Expect([=](QDialog& dialog) { EXPECT_EQ(Find<QCheckBox>(dialog, "usePort").isEnabled(), !locked); });
        Action("comm_settings").trigger();
    };
    Action("port1_start").trigger();
    // Its thread cannot end before the event loop has heard it.
    Action("port1_stop").trigger();
    expectLock(true);
    // Once this state is reached the window has heard of the thread's end, and the same dialog
    // must offer the port settings again.
    ExpectSoon("None", "log_open log_save log_export log_delete port1_start");
    expectLock(false);
}

TEST_F(MainFrame, NoPortStartsAndNoSecondDialogOpensWhileTheSettingsMayChange) {
    OpenWithServer();
    // The handler runs while the dialog is open, so the triggers in it meet a window whose
    // settings are just being edited.
    dialogs_.Expect<CCommSettingsDialog>([&](CCommSettingsDialog& dialog) {
        Action("port1_start").trigger();
        Action("comm_settings").trigger();
        // Neither trigger may have had an effect, and the port commands are withdrawn until the
        // dialog closes.
        EXPECT_EQ(Enabled(), "log_open");
        // Toggling the box of both ports swaps their roles: Port1 was in use and Port2 was not, so
        // after accept() port2_start is the command on offer.
        for (QCheckBox* use : dialog.findChildren<QCheckBox*>("usePort")) {
            use->toggle();
        }
        dialog.ShowPage(2);
        dialog.accept();
    });
    Action("comm_settings").trigger();
    EXPECT_EQ(Enabled(), "log_open port2_start");

    // The page shown at accept() is remembered for the next opening.
    dialogs_.Expect<CCommSettingsDialog>([](CCommSettingsDialog& dialog) { EXPECT_EQ(dialog.CurrentPage(), 2); });
    Action("comm_settings").trigger();
    EXPECT_EQ(Enabled(), "log_open port2_start");
}

TEST_F(MainFrame, PortCommandsFollowWhatWasAppliedButOnlyOkTouchesTheCaptionAndThePage) {
    OpenWithServer();
    dialogs_.Expect<CCommSettingsDialog>([&](CCommSettingsDialog& dialog) {
        for (QCheckBox* use : dialog.findChildren<QCheckBox*>("usePort")) {
            use->toggle();
        }
        Find<QLineEdit>(dialog, "setName").setText("Applied");
        dialog.ShowPage(2);
        // Apply passes the swapped ports on at once, and the reject() after it does not take them
        // back. The new name and page 2, however, are not taken over: the caption stays "Default"
        // and the next dialog opens on page 0.
        Click(dialog, "apply");
        dialog.reject();
    });
    Action("comm_settings").trigger();
    EXPECT_EQ(Enabled(), "log_open port2_start");
    EXPECT_EQ(frame_->windowTitle(), "Default - Kestrune");

    dialogs_.Expect<CCommSettingsDialog>([](CCommSettingsDialog& dialog) { EXPECT_EQ(dialog.CurrentPage(), 0); });
    Action("comm_settings").trigger();
    EXPECT_EQ(Enabled(), "log_open port2_start");
}

TEST_F(MainFrame, OtherSettingsOpenOnTheAskersPageAndApplyToTheRunningWindow) {
    Open();
    // Twenty entries exceed the limit of 12 set below, so the new limit has to trim a log that is
    // already filled.
    for (int entry = 0; entry < 20; ++entry) {
        The<CLogview>().AddLog({});
    }
    // Only queues the expectation; the dialog opens with the trigger or signal that follows.
    // Everything is captured by value because the handler outlives this call.
    const auto applyOnPage = [&](int page, const std::function<void(QDialog&)>& change) {
        dialogs_.Expect<COtherSettingsDialog>([=](COtherSettingsDialog& dialog) {
            EXPECT_EQ(dialog.CurrentPage(), page);
            change(dialog);
            dialog.accept();
        });
    };

    dialogs_.Expect([](QDialog& dialog) {
        Find<QComboBox>(dialog, "trayMode").setCurrentIndex(1);
        Find<QComboBox>(dialog, "menuAnimation").setCurrentText("Fade");
        dialog.accept();
    });
    Action("other_settings").trigger();
    EXPECT_TRUE(The<QSystemTrayIcon>().isVisible());
    EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_FadeMenu));

    applyOnPage(1, [](QDialog& dialog) {
        Find<QLineEdit>(dialog, "maxLog").setText("12");
        Find<QComboBox>(dialog, "logFont").setCurrentText("18");
    });
    emit The<CLogview>().PropertiesRequested();
    EXPECT_EQ(The<CLogview>().GetLogCount(), 12);
    EXPECT_EQ(The<CLogview>().font().pixelSize(), 18);

    // The same click on the same page serves both hex views. Who asked decides which one changes:
    // first the dump loses its header while the send editor keeps it, then the send editor loses
    // its own.
    const auto hideHeader = [](QDialog& dialog) { Click(dialog, "headerShown"); };
    applyOnPage(2, hideHeader);
    emit The<CLogDetailDlg>().PropertiesRequested();
    EXPECT_FALSE(The<CHexEditDump>().ViewSettings().ShowHeader);
    EXPECT_TRUE(The<CHexEditSend>().ViewSettings().ShowHeader);
    applyOnPage(2, hideHeader);
    emit The<CSendEditDlg>().PropertiesRequested();
    EXPECT_FALSE(The<CHexEditSend>().ViewSettings().ShowHeader);
}

TEST_F(MainFrame, AtTheFirstStartThePanesBesideTheLogTakeAWholeHexRowButNeverHalfTheWindow) {
    // Two font indices give rows of different width, so the layout is tried with more than one
    // wish for space.
    for (const int font : {0, 3}) {
        state_.OtherSettings.SendView.FontIndex = font;
        Open();
        const CHexEditSend& editor = The<CHexEditSend>();
        const int row = editor.sizeHint().width();
        const int beside = Find<QDockWidget>(*frame_, "send_bar").width();
        const int half = frame_->width() / 2;
        EXPECT_LE(beside, half) << font;
        EXPECT_LE(editor.width(), row) << font;
        // Either the editor shows a whole row, or the pane has grown to its limit and the row is
        // cut. One pixel is allowed for rounding: in a window 1001 wide, half is 500 and 499 still
        // passes.
        EXPECT_TRUE(editor.width() == row || beside >= half - 1) << font << ": " << editor.width() << " of " << row;
        // Goes without close(), after which a next run finds the layout again, so the second font
        // is also measured at a first start.
        frame_.reset();
    }
}

TEST_F(MainFrame, TheMessagePaneNamesTheFileOfTheFirstEntryThatTheAutomaticLogCouldNotWriteUntilOneIsWritten) {
    Open();
    COtherSettings& settings = state_.OtherSettings;
    settings.AutoLogMode = AutoLogMode::Hourly;
    CLogview& log = The<CLogview>();
    int reports = 0;
    QObject::connect(&log, &CLogview::AutoLogFailed, [&] { ++reports; });
    const QLabel& pane = Find<QLabel>(*frame_, "message_pane");
    // Three entries per folder show that a run of failures is reported once: the count is 1 after
    // "missing", still 1 after "made" and 2 after "gone".
    const auto logInto = [&](const char* folder) {
        settings.AutoLogDir = folder_ / folder;
        for (int i = 0; i < 3; ++i) {
            log.AddLog(SampleSent("x"));
        }
        // The rows of the model lag behind the count of the log, so the pane is read when they
        // have caught up.
        EXPECT_TRUE(WaitUntil([&] { return log.model()->rowCount() == log.GetLogCount(); }));
        return pane.text();
    };
    const auto failure = [&](const char* folder) {
        // The name carries the sample entry's own date and hour, not the time of the test.
        return "ﾛｸﾞの自動保存に失敗しました。ﾌｧｲﾙ=[" + PathText(folder_ / folder / "AUTOSAVE2024030514.kvl") + "]";
    };

    EXPECT_EQ(logInto("missing"), failure("missing"));
    std::filesystem::create_directory(folder_ / "made");
    EXPECT_EQ(logInto("made"), "ﾚﾃﾞｨ");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(logInto("gone"), failure("gone"));
    EXPECT_EQ(reports, 2);
    // Three folders with three entries each make nine; a failure must not be logged as an entry
    // itself.
    EXPECT_EQ(log.GetLogCount(), 9) << "the log got an entry of its own";
}

TEST_F(MainFrame, ARightClickOnTheMenuBarOpensNothing) {
    Open();
    QMenuBar& menuBar = *frame_->menuBar();
    // Five pixels from the right end, the point lies beyond the menu titles on the bare bar. An
    // event left unhandled there would travel up to QMainWindow, which by default pops up a menu
    // of dock widgets and tool bars.
    const QPoint inside(menuBar.width() - 5, menuBar.height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, menuBar.mapToGlobal(inside));
    QApplication::sendEvent(&menuBar, &click);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainFrame, HiddenBarsAndPanesStayHiddenInTheNextRun) {
    // Index 4 is the View menu. It is looked up anew at each call because Open() replaces the
    // window and its actions.
    const auto viewItems = [&] { return frame_->menuBar()->actions().at(4)->menu()->actions(); };
    Open();
    // Separators count as items: 0 is the tool bar, 1 the status bar, 2 a separator and 5 the
    // connection list. The marks below show dots at just these places.
    for (const int item : {0, 1, 5}) {
        viewItems().at(item)->trigger();
    }
    frame_->close();

    Open();
    QString marks;
    for (const QAction* item : viewItems()) {
        marks += item->isSeparator() ? '|' : item->isChecked() ? 'x' : '.';
    }
    EXPECT_EQ(marks, "..|xx.xxx");
    EXPECT_FALSE(The<QToolBar>().isVisible() || frame_->statusBar()->isVisible() || The<CConnectDlg>().isVisible());
    viewItems().at(5)->trigger();
    EXPECT_TRUE(The<CConnectDlg>().isVisible());
}

TEST(Looks, EachHasItsOwnColourAndAnUnknownOneIsTheDefault) {
    const auto face = [](Theme theme) {
        // The look applies to the whole application, so the colour is read from the application's
        // palette right after the change.
        ApplyLook(theme);
        return QApplication::palette().window().color().rgb();
    };
    const std::set faces = {face(Theme::VisualStudio2005), face(Theme::Office2003), face(Theme::OfficeXp),
                            face(Theme::Office2000)};
    EXPECT_EQ(faces.size(), 4U);
    // A value outside the four looks must not leave the previous one standing.
    EXPECT_EQ(face(Theme{7}), face(Theme::VisualStudio2005));
}

TEST(Looks, MenusRollFadeOrSimplyAppear) {
    QString effects;
    // Counting down while prepending puts the result for code n at index n: code 0 gives '-', code
    // 1 'f' and code 2 'r'. The step from 7 to 6 shows that a roll also switches an earlier fade
    // off, and the last step leaves menu animation disabled.
    for (int code = 10; code >= 0; --code) {
        ApplyMenuAnimation(code);
        const bool fades = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
        effects.prepend(!QApplication::isEffectEnabled(Qt::UI_AnimateMenu) ? '-' : fades ? 'f' : 'r');
    }
    EXPECT_EQ(effects, "-frrfrrffff");
}

TEST(InstanceId, DiffersBetweenSimultaneousStarts) {
    std::array<std::future<std::uint32_t>, 3> starts;
    // With launch::async each call runs on a thread of its own, so the ids are taken at nearly the
    // same time. An id that came from the clock alone could then repeat.
    std::ranges::generate(starts, [] { return std::async(std::launch::async, TakeInstanceId); });
    const std::set ids = {starts[0].get(), starts[1].get(), starts[2].get()};
    EXPECT_EQ(ids.size(), 3U);
}

}  // namespace
}  // namespace kestrune::test
