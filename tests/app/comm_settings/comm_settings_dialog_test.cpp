/*
 * Drives the communication settings dialog through its widgets, which it finds by object name, and
 * compares the settings it writes back with expected ones. The fixture owns the live settings and
 * the dialog on them: a test prepares live_, calls Open, works the controls with Operate and then
 * applies or accepts. What the controls hold reaches live_ at that last step, so the tests look at
 * it both before and after. Dialogs that open on top are answered by a DialogScript, whose
 * expectations have to be queued before the click that opens them.
 */
#include "app/comm_settings/comm_settings_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "editors/controls/color_button.h"
#include "engine/settings/comm_set.h"
#include "engine/settings/random_region.h"
#include "platform/ui/icons.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using Port = PortSettings;
using Slot = SocketOptionSet::Slot;

/// Sets controls the way a user would: "box" clicks, "list=1" selects, "field=text" types over what is there and
/// "field:=text" pastes over it.
void Operate(QWidget& form, const QString& steps) {
    // Spaces separate the steps, so a value cannot contain one. "recvBufferSize:=-50" splits at
    // the first '=' into the name "recvBufferSize:" and the value "-50"; the colon is then cut off
    // the name. A step without '=' gets an empty value.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        QString name = step.section('=', 0, 0);
        const QString value = step.section('=', 1);
        const bool pastes = name.endsWith(':');
        if (pastes) {
            name.chop(1);
        }
        auto& control = Find<QWidget>(form, name);
        // A failed assertion leaves Operate, not the test that called it: the remaining steps are
        // skipped and the caller goes on. It also means that a step which enables a control has to
        // stand before the step that uses it.
        ASSERT_TRUE(control.isEnabled()) << name.toStdString();
        if (auto* list = qobject_cast<QComboBox*>(&control)) {
            list->setCurrentIndex(value.toInt());
        } else if (auto* field = qobject_cast<QLineEdit*>(&control)) {
            field->selectAll();
            // Keys reach the field one at a time, a paste brings the whole text at once, and the
            // two can end differently. For recvBufferSize the correction test expects 50 from a
            // typed "-50", where the minus sign is refused, and 16 from a pasted one, which is
            // raised to the minimum.
            if (pastes) {
                QApplication::clipboard()->setText(value);
                field->paste();
            } else {
                // Typing an empty text would press no key and leave the selected text standing, so
                // an empty value deletes the selection instead.
                value.isEmpty() ? field->del() : QTest::keyClicks(field, value);
            }
        } else {
            Click(form, name);
        }
    }
}

/// Which of the named controls are enabled.
QString EnabledAmong(const QWidget& form, const QString& names) {
    // The names keep their order, so an expected string must list them in the order of the
    // question. Exactly one space may separate them, since an empty name would be looked up too. A
    // control also counts as disabled when a widget around it is.
    QStringList enabled = names.split(' ');
    enabled.removeIf([&](const QString& name) { return !Find<QWidget>(form, name).isEnabled(); });
    return enabled.join(' ');
}

// Page, Apply and Entry work on the dialog that Open made last, so Open has to come first.
class CommSettings : public testing::Test {
protected:
    // Both ports start unused, so that one click on "usePort" switches a port on.
    CommSettings() { live_.Ports[0].UsePort = live_.Ports[1].UsePort = false; }

    // A second call destroys the former dialog and builds a new one from live_. References to the
    // old dialog's widgets are dangling after that.
    CCommSettingsDialog& Open(bool locked = false, int page = 0) { return dialog_.emplace(live_, locked, page); }
    QWidget& Page(const QString& name) { return Find<QWidget>(*dialog_, name); }
    void Apply() { Click(*dialog_, "apply"); }

    QTreeWidgetItem& Entry(int heading, int child) {
        return *Find<QTreeWidget>(*dialog_, "pageTree").topLevelItem(heading)->child(child);
    }

    // Declared before dialog_, which writes into it, and therefore destroyed after it.
    CCommSet live_;
    std::optional<CCommSettingsDialog> dialog_;
};

// The rows build on each other: the settings of one are the starting point of the next, for port 1
// and then for port 2. That is why "dllMode scriptControl" expects DllMode to be off, as the row
// before had switched it on. Comparing the whole set catches a control that writes to a
// neighbouring field or to the other port.
TEST_F(CommSettings, EachControlReachesItsOwnFieldOfItsOwnPortAndSurvivesReopening) {
    const struct {
        const char* Page;
        const char* Steps;
        void (*Change)(Port&);
    } edits[] = {
        {"portPage", "usePort recvBufferSize=99999", [](Port& p) { p.UsePort = true, p.RecvBufferSize = 99999; }},
        {"portPage", "remoteAddress=10.1.2.3 remotePort=70000 clientLocalPort=11",
         [](Port& p) {
             // 70000 lies beyond the 16-bit port range and is still expected back unchanged,
             // unlike the client's local port, which the next test sees cut to 65535.
             p.RemoteAddress = {{10, 1, 2, 3}}, p.RemotePort = 70000, p.ClientLocalPort = 11;
         }},
        {"portPage", "connectTimeoutOn connectTimeoutMs=999999",
         [](Port& p) { p.ConnectTimeoutOn = true, p.ConnectTimeoutMs = 999999; }},
        {"portPage", "reconnectOn reconnectIntervalMs=12",
         [](Port& p) { p.ReconnectOn = true, p.ReconnectIntervalMs = 12; }},
        {"portPage", "commType=1 serverPort=13 acceptQueueSize=2",
         [](Port& p) { p.CommType = CommType::TcpServer, p.ServerPort = 13, p.AcceptQueueSize = 2; }},
        {"portPage", "commType=2 udpSendMode=2",
         [](Port& p) { p.CommType = CommType::Udp, p.UdpSendMode = UdpSendMode::Multicast; }},
        {"portPage", "udpRemoteAddress=239.0.0.9 udpRemotePort=0",
         [](Port& p) {
             p.UdpRemoteAddress = {{239, 0, 0, 9}}, p.UdpRemotePort = 0;
         }},
        {"portPage", "udpBindMode=2 udpBindAddress=127.0.0.8",
         [](Port& p) {
             // The mode is set first because the bind address is enabled under mode 2 but not
             // under modes 0 and 1, and Operate insists on an enabled control.
             p.UdpBindMode = UdpBindMode::GivenAddress, p.UdpBindAddress = {{127, 0, 0, 8}};
         }},
        {"portPage", "udpBindPort=88888 udpRecvBufferOn udpRecvBufferSize=12345678",
         [](Port& p) { p.UdpBindPort = 88888, p.UdpRecvBufferSize = 12345678; }},
        {"portPage", "udpRetryOn udpRetryIntervalMs=0", [](Port& p) { p.UdpRetryOn = true, p.UdpRetryIntervalMs = 0; }},
        {"portPage", "udpIgnoreResetErrors", [](Port& p) { p.UdpIgnoreResetErrors = false; }},
        {"actionPage", "recvTimeoutOn recvTimeoutMs=", [](Port& p) { p.RecvTimeoutOn = true, p.RecvTimeoutMs = 0; }},
        {"actionPage", "autoSendOn autoSendPeriodMs=14", [](Port& p) { p.AutoSendOn = true, p.AutoSendPeriodMs = 14; }},
        {"actionPage", "randomOn randomRefreshSec=15", [](Port& p) { p.RandomOn = true, p.RandomRefreshSec = 15; }},
        {"actionPage", "randomEverySend", [](Port& p) { p.RandomEverySend = true; }},
        {"actionPage", "disconnectAfterSend", [](Port& p) { p.DisconnectAfterSend = true; }},
        {"actionPage", "disconnectAfterReceive", [](Port& p) { p.DisconnectAfterReceive = true; }},
        {"actionPage", "replyOn replyTarget=2 replyEcho",
         [](Port& p) { p.ReplyOn = true, p.ReplyTarget = RouteTarget::AllOfPort2, p.ReplyMode = ReplyMode::Echo; }},
        {"actionPage", "replyFill replyFillByte=fe",
         [](Port& p) { p.ReplyMode = ReplyMode::FillByte, p.ReplyFillByte = 0xFE; }},
        {"actionPage", "dllMode", [](Port& p) { p.DllMode = true; }},
        {"actionPage", "dllMode scriptControl", [](Port& p) { p.DllMode = false, p.ScriptControl = true; }},
    };
    // What no control shows has to come through as well.
    live_.AutoStart = true;
    live_.SendEditorBytes = live_.Ports[0].ScriptText = live_.Ports[1].RandomRegions = {1, 2, 3};
    live_.Ports[0].SocketOptions = SocketOptionSet(Bytes(1024, 7));
    // No library of this name can be described, so the extension's page shows blank fields for it.
    // The name and its data must still be stored again as they were.
    live_.Ports[1].DllFileName = "gone.so";
    live_.Ports[1].DllData = {4, 5};
    CCommSet expected = live_;

    for (int port = 0; port < kPortCount; ++port) {
        for (const auto& edit : edits) {
            // A new dialog for each row makes the values stored by the row before pass through
            // loading and saving once more.
            Open();
            Operate(Page(edit.Page + QString::number(port + 1)), edit.Steps);
            Click(*dialog_, "ok");
            edit.Change(expected.Ports[port]);
            ASSERT_TRUE(live_ == expected) << "port " << port << ": " << edit.Steps;
        }
    }
    // Accepting without touching a control must change nothing either.
    Open().accept();
    EXPECT_TRUE(live_ == expected);
}

// One dialog stays open for all rows, so each field keeps what earlier rows left in it. The first
// row has no steps and shows that Apply corrects a loaded value as well: a timeout of 0 becomes 1.
TEST_F(CommSettings, CorrectsWhatIsTypedAndWhatAFileHeld) {
    live_.Ports[0].UsePort = true;
    live_.Ports[0].ConnectTimeoutMs = 0;
    // A size above 0 loads with its box ticked. The click in the last row therefore unticks it,
    // and 0 is what gets stored for a buffer size that is switched off.
    live_.Ports[0].UdpRecvBufferSize = 512;
    const struct {
        const char* Steps;
        std::int32_t Port::*Field;
        std::int32_t Stored;
    } cases[] = {
        {"", &Port::ConnectTimeoutMs, 1},
        {"recvBufferSize=8", &Port::RecvBufferSize, 16},
        {"recvBufferSize=-50", &Port::RecvBufferSize, 50},
        {"recvBufferSize:=-50", &Port::RecvBufferSize, 16},
        {"clientLocalPort=80 clientLocalPort:=-50", &Port::ClientLocalPort, 0},
        {"udpRemotePort:=-5", &Port::UdpRemotePort, -5},
        {"clientLocalPort=65536", &Port::ClientLocalPort, 65535},
        {"reconnectOn reconnectIntervalMs=", &Port::ReconnectIntervalMs, 1},
        {"reconnectIntervalMs=500 reconnectIntervalMs:=-50", &Port::ReconnectIntervalMs, 1},
        {"serverPort=99999", &Port::ServerPort, 65535},
        {"serverPort=", &Port::ServerPort, 0},
        {"acceptQueueSize=0", &Port::AcceptQueueSize, 1},
        {"acceptQueueSize=9", &Port::AcceptQueueSize, 5},
        {"udpRemotePort=123456", &Port::UdpRemotePort, 12345},
        {"udpRecvBufferOn", &Port::UdpRecvBufferSize, 0},
    };
    Open();
    // A typed number can be limited while typing or when it is stored. "123456" in udpRemotePort
    // ends as 12345 because the sixth digit is not taken, while "65536" in clientLocalPort fits
    // into the field and is cut to 65535 by Apply.
    for (const auto& c : cases) {
        Operate(Page("portPage1"), c.Steps);
        Apply();
        EXPECT_EQ(live_.Ports[0].*c.Field, c.Stored) << c.Steps;
    }
}

// A click toggles, so a box named in two rows is back where it began. With "dllMode" on, every
// other control in the list is disabled; the next row turns it off and "scriptControl" on, which
// does the same in its favour. When both are off, recvTimeoutMs is enabled again without a new
// click, as its box kept its tick all the while.
TEST_F(CommSettings, EnablesEachControlByItsRule) {
    const QString general = "commType recvBufferSize socketOptions";
    const QString client = "connectTimeoutMs reconnectIntervalMs";
    const QString destination = "udpRemoteAddress udpRemoteLookup udpRemotePort";
    const QString bind = "udpBindAddress udpBindPort udpRecvBufferOn udpRecvBufferSize";
    const QString periods = "recvTimeoutMs autoSendPeriodMs";
    const QString random = "randomSettings randomEverySend randomRefreshSec";
    const QString reply = "replyTarget replyEditorData replyEcho replyFill replyFillByte";
    const QString actions = "recvTimeoutOn autoSendOn randomOn disconnectAfterSend disconnectAfterReceive replyOn";
    const QString all = QStringList{periods, random, reply, actions, "dllMode scriptControl"}.join(' ');
    const QString details = "sentByteCount sentHexDigest sentAsciiDigest receivedByteCount";
    const struct {
        const char* Page;
        const char* Steps;  ///< Each row goes on from the one before.
        // The controls to ask about, in the order in which Enabled has to name them.
        QString Among;
        // Those of Among that must be enabled; empty when none may be.
        QString Enabled;
    } cases[] = {
        {"portPage2", "", general, ""},
        {"portPage2", "usePort", general + " " + client, general},
        {"portPage2", "connectTimeoutOn", client, "connectTimeoutMs"},
        {"portPage2", "connectTimeoutOn reconnectOn", client, "reconnectIntervalMs"},
        {"portPage2", "commType=2", destination + " udpRetryIntervalMs", destination},
        {"portPage2", "udpSendMode=1", destination, "udpRemotePort"},
        {"portPage2", "udpSendMode=2", destination, "udpRemoteAddress udpRemotePort"},
        {"portPage2", "udpRetryOn", bind + " udpRetryIntervalMs", "udpBindPort udpRecvBufferOn udpRetryIntervalMs"},
        {"portPage2", "udpBindMode=2 udpRecvBufferOn", bind, bind},
        {"portPage2", "udpBindMode=1", bind, ""},
        {"actionPage1", "", all, actions + " dllMode scriptControl"},
        {"actionPage1", "recvTimeoutOn", periods, "recvTimeoutMs"},
        {"actionPage1", "randomOn replyOn", random + " " + reply, random + " " + reply},
        {"actionPage1", "randomEverySend", random, "randomSettings randomEverySend"},
        {"actionPage1", "dllMode", all, "dllMode"},
        {"actionPage1", "dllMode scriptControl", all, "scriptControl"},
        {"actionPage1", "scriptControl autoSendOn", periods + " " + random,
         periods + " randomSettings randomEverySend"},
        {"logPort2", "sentShown", details, "receivedByteCount"},
        {"logPort1", "receivedShown", details, "sentByteCount sentHexDigest sentAsciiDigest"},
    };
    Open();
    for (const auto& c : cases) {
        Operate(Page(c.Page), c.Steps);
        EXPECT_EQ(EnabledAmong(Page(c.Page), c.Among), c.Enabled) << c.Page << ": " << c.Steps;
    }
}

// Values without an entry in their list leave the list without a selection, and saving then writes
// -1. The communication type and the reply mode fall back on a known value instead: None and
// EditorData.
TEST_F(CommSettings, ShowsTheSubPageOfAUsedPortsTypeAndNoSelectionForAnUnknownIndex) {
    Port& port = live_.Ports[0];
    port.UsePort = true;
    port.CommType = CommType::Flnet;
    port.UdpBindMode = static_cast<UdpBindMode>(9);
    port.ReplyTarget = static_cast<RouteTarget>(3);
    port.ReplyMode = static_cast<ReplyMode>(5);
    // A widget of an unshown window does not count as visible, so the dialog is shown, with the
    // first port's page in front.
    Open(false, 1).show();
    QWidget& page = Page("portPage1");
    const auto shown = [&] {
        QStringList names = {"tcpClientPage", "tcpServerPage", "udpPage"};
        names.removeIf([&](const QString& name) { return !Find<QWidget>(page, name).isVisible(); });
        return names.join(' ');
    };
    // The port is in use, yet its type has no sub-page; only the type list stays enabled, so that
    // another type can be picked.
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(EnabledAmong(page, "commType recvBufferSize socketOptions"), "commType");
    Apply();
    EXPECT_EQ(port.CommType, CommType::None);
    EXPECT_EQ(static_cast<int>(port.UdpBindMode), -1);
    EXPECT_EQ(static_cast<int>(port.ReplyTarget), -1);
    EXPECT_EQ(port.ReplyMode, ReplyMode::EditorData);

    Operate(page, "commType=1");
    EXPECT_EQ(shown(), "tcpServerPage");
    Operate(page, "commType=2");
    EXPECT_EQ(shown(), "udpPage");
    // This click switches the port off again, which hides the sub-page although the type is still
    // selected.
    Operate(page, "usePort");
    EXPECT_EQ(shown(), "");
}

TEST_F(CommSettings, LockedItWritesOnlyTheInformationAndTheDisplay) {
    // Saving the port pages would correct these.
    live_.Ports[0].RecvBufferSize = 1;
    live_.Ports[1].ReplyMode = static_cast<ReplyMode>(5);
    live_.Description.clear();
    CCommSet expected = live_;
    Open(true);
    // QIcon has no comparison of its own, so both icons are rendered at the same size and their
    // images compared.
    const auto hasPadlock = [](const QTreeWidgetItem& entry) {
        return entry.icon(0).pixmap(16).toImage() == LoadIcon("page_locked").pixmap(16).toImage();
    };
    for (int heading = 0; heading < 4; ++heading) {
        // The number of children comes from the parent of the first child, so each of the four
        // headings needs at least one page. Headings 1 and 2 hold the pages that a locked dialog
        // does not write.
        for (int child = 0; child < Entry(heading, 0).parent()->childCount(); ++child) {
            EXPECT_EQ(hasPadlock(Entry(heading, child)), heading == 1 || heading == 2) << heading << ' ' << child;
        }
    }
    EXPECT_EQ(EnabledAmong(*dialog_, "infoPage portPage1 portPage2 actionPage1 actionPage2 dllPage1 dllPage2 logPage"),
              "infoPage logPage");

    // The name is cut to 64 characters, so six of these 70 are lost.
    Operate(*dialog_, "setName=" + QString(70, 'n'));
    CommitText(Page("description"), "説明\n2");
    Find<CColorButton>(Page("logPort2"), "receivedColor").SetColor(0x123456);
    Find<CColorButton>(Page("logPort1"), "backColor").SetColor(0x654321);
    Apply();
    expected.SetName = std::string(64, 'n');
    // Stored in Shift-JIS, with two bytes for each of the two Japanese characters, and with the
    // line feed turned into CR LF.
    expected.Description = "\x90\xE0\x96\xBE\r\n2";
    // The first index is the port and the second the kind of entry, with received data at 2.
    expected.Display.LogTextColor[1][2] = 0x123456;
    expected.Display.LogBackColor[0] = 0x654321;
    EXPECT_TRUE(live_ == expected);
}

TEST_F(CommSettings, ApplyTellsOfDisplayChangesOnlyAndCancelKeepsWhatWasApplied) {
    // The spy watches this one dialog. The Open near the end replaces it, so the count is read
    // before that.
    const QSignalSpy changes(&Open(), &CCommSettingsDialog::DisplaySettingsChanged);
    dialog_->show();
    Operate(*dialog_, "setName=applied");
    Apply();
    EXPECT_EQ(changes.count(), 0);

    Operate(*dialog_, "timeFormat=0");
    Operate(Page("logPort1"), "messageShown receivedHexDigest");
    Operate(Page("logPort2"), "sentShown receivedByteCount");
    Apply();
    // The second Apply finds nothing changed since the first and must not raise the signal again.
    Apply();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(dialog_->isVisible());

    Operate(*dialog_, "setName=dropped");
    // Cancel drops what was entered after the last Apply but does not take back what that one
    // stored.
    Click(*dialog_, "cancel");
    EXPECT_EQ(live_.SetName, "applied");
    Open().accept();
    EXPECT_EQ(live_.Display.LogTimeFormat, LogTimeFormat::DateAndTime);
    // Each click cleared one bit. On port 1 the messages went from 1 to 0 and the received digest
    // took 4 from 15, leaving 11; on port 2 hiding the sent data took 1, leaving 14, and the byte
    // count took 2, leaving 13.
    EXPECT_EQ(live_.Display.LogShowFlags,
              (LogDisplaySettings::ByPortAndKind<std::int32_t>{{{0, 15, 11}, {1, 14, 13}}}));
}

TEST_F(CommSettings, CanBeWorkedFromTheKeyboardAndAHeadingLeavesThePageOnShow) {
    // The keys go to the application's focus widget, which is null unless one of its windows is
    // active.
    ShowActive(Open(false, 2));
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    Page("pageTree").setFocus();
    press(Qt::Key_Down);
    EXPECT_TRUE(Page("portPage2").isVisible());
    // Between the second port's page and the first action page lies a heading. Here Down passes
    // over it, and the two Ups below come back the same way, ending on the heading's neighbour
    // with portPage2 on show.
    press(Qt::Key_Down);
    EXPECT_TRUE(Page("actionPage1").isVisible());
    press(Qt::Key_Up);
    press(Qt::Key_Up);

    // Tab leaves the tree for the "usePort" box and Space ticks it, which enables the controls
    // that the loop then visits. The timeouts are missing from the list because their own boxes
    // are still off.
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    QStringList visited;
    while (visited.size() < 10) {
        press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited.join(' '),
              "commType socketOptions recvBufferSize remoteAddress remoteLookup remotePort "
              "clientLocalPort connectTimeoutOn reconnectOn ok");
    Find<QWidget>(Page("portPage2"), "remoteAddress").setFocus();
    // Return in a text field presses the dialog's default button, so the tick set by keyboard is
    // stored as well.
    press(Qt::Key_Return);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->CurrentPage(), 2);
    EXPECT_TRUE(live_.Ports[1].UsePort);
}

// The stored options include a value of 7 for a switch, a leftover value under an unticked option,
// and an additional slot. They have to survive until the options dialog is confirmed and the
// change applied.
TEST_F(CommSettings, SocketOptionsRefuseABadTtlAndKeepOnlyWhatIsChecked) {
    SocketOptionSet stored(Bytes(1024, 0));
    stored.Set(Slot::ReuseAddress, {true, 7});
    stored.Set(Slot::MulticastLoop, {false, 1});
    stored.Set(static_cast<Slot>(5), {true, 1});
    live_.Ports[0].UsePort = true;
    live_.Ports[0].SocketOptions = stored;
    Open();
    DialogScript user;
    const auto edit = [&](const std::function<void(QDialog&)>& act) {
        user.Expect(act);
        Click(Page("portPage1"), "socketOptions");
    };

    edit([](QDialog& options) {
        const QString values = "SO_REUSEADDR_value SO_KEEPALIVE_value IP_TTL_value IP_MULTICAST_LOOP_value";
        EXPECT_EQ(EnabledAmong(options, values), "SO_REUSEADDR_value");
        // Reset unticks the options, but without an ok in this dialog the stored ones stay as they
        // are, the 7 included.
        Click(options, "reset");
        EXPECT_EQ(EnabledAmong(options, values), "");
    });
    Apply();
    EXPECT_EQ(live_.Ports[0].SocketOptions, stored);

    edit([&](QDialog& options) {
        // The first ok meets two bad values, 256 and 999, and complains of the TTL alone. Only
        // when that option is unticked does the multicast TTL get its turn, and 255 is the value
        // that passes.
        user.ExpectMessage(MessageId::TtlError, QMessageBox::Critical);
        Operate(options, "SO_KEEPALIVE IP_TTL IP_TTL_value=256 IP_MULTICAST_TTL IP_MULTICAST_TTL_value=999 ok");
        user.ExpectMessage(MessageId::TtlError, QMessageBox::Critical);
        Operate(options, "IP_TTL_value=25 IP_TTL_value:=-1 ok");
        user.ExpectMessage(MessageId::MulticastTtlError, QMessageBox::Critical);
        Operate(options, "IP_TTL ok");
        Operate(options, "IP_MULTICAST_TTL_value=255 ok");
    });
    EXPECT_EQ(live_.Ports[0].SocketOptions, stored);
    Apply();
    // Rebuilt from the ticked options: the 7 becomes 1, while the leftover value of MulticastLoop
    // and slot 5 are gone.
    SocketOptionSet expected;
    expected.Set(Slot::ReuseAddress, {true, 1});
    expected.Set(Slot::KeepAlive, {true, 0});
    expected.Set(Slot::MulticastTtl, {true, 255});
    EXPECT_EQ(live_.Ports[0].SocketOptions, expected);
}

// The region added before "cancel" must vanish and the one before "ok" must stay in the dialog
// until Apply. A leak from the first round would show as a second region at the end.
TEST_F(CommSettings, RandomRegionsReachTheSetOnlyThroughBothOks) {
    Open();
    Operate(Page("actionPage2"), "randomOn");
    DialogScript user;
    for (const QString close : {"cancel", "ok"}) {
        user.Expect([&](QDialog& list) {
            // Queued from inside the list's own handler, because "add" opens the input dialog
            // while the list is still open.
            user.Expect([](QDialog& input) { Click(input, "ok"); });
            Operate(list, "add " + close);
        });
        Click(Page("actionPage2"), "randomSettings");
    }
    EXPECT_TRUE(live_.Ports[1].RandomRegions.empty());
    Apply();
    EXPECT_EQ(live_.Ports[1].RandomRegions, RegionsToBytes({{.SignedMin = -128, .SignedMax = 127}}));
}

TEST_F(CommSettings, ALookedUpAddressGoesIntoTheFieldAndTheNameIsRemembered) {
    Open();
    Operate(Page("portPage1"), "usePort");
    Operate(Page("portPage2"), "usePort commType=2");
    DialogScript user;
    // The lookup window closes by itself once it has its single address, so its handler just waits
    // for that.
    const auto confirm = [&](QDialog& hostName) {
        user.Expect([](QDialog& lookup) { EXPECT_TRUE(WaitUntil([&] { return !lookup.isVisible(); })); });
        Click(hostName, "ok");
    };
    user.Expect([&](QDialog& hostName) {
        Operate(hostName, "hostName=127.0.0.77");
        confirm(hostName);
    });
    Click(Page("portPage1"), "remoteLookup");
    // Nothing is typed this time: the second port gets the same address because the dialog comes
    // up with the name used before.
    user.Expect(confirm);
    Click(Page("portPage2"), "udpRemoteLookup");
    Apply();
    EXPECT_EQ(live_.Ports[0].RemoteAddress.Text(), "127.0.0.77");
    EXPECT_EQ(live_.Ports[1].UdpRemoteAddress.Text(), "127.0.0.77");
}

}  // namespace
}  // namespace kestrune::test
