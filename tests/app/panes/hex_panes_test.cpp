/*
 * Exercises the two panes that show bytes in hex, the send editor and the log detail, by drops,
 * keys, mouse and tool bar buttons. Buttons are found through the object names of their actions.
 * The detail pane holds a dump for data and a text view for messages; the log entry decides which
 * one is visible, and the buttons act on that one. What the user would get is then read from the
 * captions, the clipboard, the signals and the views. The text of a message is also checked
 * without a pane, through LogDetailText.
 */
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/other_settings.h"
#include "app/panes/log_detail_dlg.h"
#include "app/panes/log_detail_text.h"
#include "app/panes/send_edit_dlg.h"
#include "editors/controls/pane_tool_bar.h"
#include "editors/hex/hex_edit_dump.h"
#include "editors/hex/hex_edit_send.h"
#include "platform/os/cp932.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/conversions.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

// The pane must have a tool bar, as the pointer is used unchecked.
QList<QToolButton*> ButtonsOf(const QWidget& pane) {
    return pane.findChild<CPaneToolBar*>()->findChildren<QToolButton*>();
}

// Gives the names of all enabled buttons in one string, so a button that is enabled by mistake
// fails the comparison too.
QString EnabledButtons(const QWidget& pane) {
    QStringList names;
    for (const QToolButton* button : ButtonsOf(pane)) {
        if (button->isEnabled()) {
            names << button->defaultAction()->objectName();
        }
    }
    return names.join(' ');
}

// A disabled button ignores click(), and an unknown name presses nothing. Neither is reported
// here; a case notices it by the missing effect.
void PressButton(const QWidget& pane, const QString& name) {
    for (QToolButton* button : ButtonsOf(pane)) {
        if (button->defaultAction()->objectName() == name) {
            button->click();
        }
    }
}

TEST(SendPane, TheFirstDroppedFileBecomesTheDataAndTheCaption) {
    const TempFolder folder;
    const DialogScript user;
    // What an earlier case copied must not influence which buttons are enabled.
    QGuiApplication::clipboard()->clear();
    CSendEditDlg pane{COtherSettings()};
    ShowActive(pane);
    EXPECT_EQ(EnabledButtons(pane), "data_clear read_file save_as text_input data_analysis marker_info properties");

    // A name that is no UTF-8, as code page 932 writes テ.
    const Path first = folder.Write("\x83\x65.bin", "one");
    // Two files are dropped, and the second must leave no trace.
    ASSERT_TRUE(DropFiles(*pane.GetSendEditor().viewport(), {first, folder.Write("b", "two")}));
    EXPECT_EQ(AsText(pane.GetSendEditor().GetData()), "one");
    EXPECT_EQ(pane.windowTitle(), "送信ﾃﾞｰﾀｴﾃﾞｨﾀ - " + PathText(first));
    EXPECT_EQ(EnabledButtons(pane),
              "data_clear read_file save save_as text_input data_analysis marker_info undo select_all properties");
    EXPECT_EQ(pane.GetSendEditor().Layout().MaxFirstColumn(), 0) << "the pane asks for room for a whole row";
}

TEST(HexPanes, EachTakesItsOwnBlockOfTheSettings) {
    COtherSettings settings;
    CSendEditDlg send(settings);
    CLogDetailDlg detail(settings);
    // The panes already exist when these values are set, so only ApplyViewSettings can bring them
    // in. The grouping 2 and font index 3 of the send view turn into 4, 8 and 18; the 7 and 9 of
    // the detail view turn into 8, 2 and 12.
    settings.SendView = {false, true, false, 2, 0x010203, 0x040506, 3, false, 3};
    settings.DetailView = {true, false, true, 7, 0x0A0B0C, 0x0D0E0F, 9, true, 2};
    send.ApplyViewSettings(settings);
    detail.ApplyViewSettings(settings);

    EXPECT_EQ(send.GetSendEditor().ViewSettings(),
              (HexViewSettings{true, false, false, 4, 8, 18, TextCode::Euc, 0x010203, 0x040506}));
    EXPECT_EQ(detail.GetDump().ViewSettings(),
              (HexViewSettings{false, true, true, 8, 2, 12, TextCode::Jis, 0x0A0B0C, 0x0D0E0F}));
    // The message view takes the background of the detail settings as well, not just the dump.
    EXPECT_EQ(ToColorRef(Find<QWidget>(detail, "detail_message").palette().base().color()), 0x0A0B0CU);
}

TEST(DetailPane, TheToolBarServesTheViewThatIsInFront) {
    CLogDetailDlg pane{COtherSettings()};
    ShowActive(pane);
    Bytes forwarded;
    QObject::connect(&pane, &CLogDetailDlg::SendToEditorRequested, [&](const Bytes& data) { forwarded = data; });
    const QSignalSpy properties(&pane, &CLogDetailDlg::PropertiesRequested);
    EXPECT_EQ(EnabledButtons(pane), "properties");

    pane.ShowLogData({.Kind = LogEntryKind::Received});
    // An entry without data still counts as data: the dump is in front, but there is nothing to
    // select.
    EXPECT_EQ(EnabledButtons(pane), "save_as send_to_editor data_analysis marker_info properties");
    pane.ShowLogData({.Kind = LogEntryKind::Sent, .Data = {1, 0, 2}});
    // An entry of an unknown kind is ignored, so the bytes copied and forwarded below are still 1,
    // 0, 2 and not 9. The zero in the middle shows that neither way stops at it.
    pane.ShowLogData({.Kind = LogEntryKind{7}, .Data = {9}});
    EXPECT_TRUE(pane.GetDump().isVisible());
    EXPECT_FALSE(pane.GetDump().Document().CanUndo());
    for (const char* button : {"select_all", "copy", "send_to_editor", "properties"}) {
        PressButton(pane, button);
    }
    EXPECT_EQ(ClipboardBytes(), (Bytes{1, 0, 2}));
    EXPECT_EQ(forwarded, (Bytes{1, 0, 2}));

    pane.ShowLogData({.MessageId = MessageId::ConnectFailed});
    EXPECT_FALSE(pane.GetDump().isVisible());
    EXPECT_EQ(EnabledButtons(pane), "select_all properties");
    // The order matters: copy is disabled until select_all has selected something.
    for (const char* button : {"select_all", "copy", "properties"}) {
        PressButton(pane, button);
    }
    EXPECT_EQ(ToQString(ClipboardText()), "接続失敗");
    // Pressed once with the dump in front and once with the message.
    EXPECT_EQ(properties.size(), 2);

    pane.Clear();
    EXPECT_EQ(EnabledButtons(pane), "properties");
}

TEST(DetailPane, ShiftF10OpensTheMessageMenuWhereTheMenuKeyDoes) {
    CLogDetailDlg pane{COtherSettings()};
    ShowActive(pane);
    pane.ShowLogData({.MessageId = MessageId::ConnectFailed});
    auto& view = Find<QPlainTextEdit>(pane, "detail_message");
    view.setFocus();
    const auto [byMenuKey, byShiftF10] = MenuPlacesFromKeys(view);
    // Two places that were not found would be equal as well, so one is first checked to be real.
    EXPECT_FALSE(byMenuKey.isNull());
    EXPECT_EQ(byShiftF10, byMenuKey);
}

TEST(DetailPane, AWordLongerThanAnyLineIsBrokenWhereverTheLineEnds) {
    CLogDetailDlg pane{COtherSettings()};
    pane.resize(300, 200);
    ShowActive(pane);
    const auto& view = Find<QPlainTextEdit>(pane, "detail_message");
    // The longest word decides, not the length of the text. 300 characters in one piece switch to
    // breaking anywhere, also behind short words, while two words of 200 on separate lines do not,
    // though the text has 401 characters.
    const std::pair<std::string, QTextOption::WrapMode> cases[] = {
        {std::string(20'000, 'x'), QTextOption::WrapAnywhere},
        {"a few words", QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a few words and " + std::string(300, 'x'), QTextOption::WrapAnywhere},
        {std::string(300, 'x') + "\n" + std::string(200, 'x'), QTextOption::WrapAnywhere},
        {std::string(200, 'x') + "\n" + std::string(200, 'x'), QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const auto& [text, mode] : cases) {
        pane.ShowLogData({.MessageId = MessageId::ScriptInformation, .Data = CopyBytes(text)});
        EXPECT_EQ(view.wordWrapMode(), mode) << text.size();
        EXPECT_EQ(view.toPlainText(), "ｽｸﾘﾌﾟﾄ 情報\n" + QString::fromStdString(text));
    }
}

TEST(DetailPane, ASelectionDraggedOutOfTheMessageStopsScrollingWhenTheButtonGoesUpUnderADialog) {
    // Sees each event before the view does and counts the timer ticks. Returning false lets the
    // event go on to the view, which would not scroll otherwise.
    class TickCounter : public QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            Count += event->type() == QEvent::Timer;
            return false;
        }

    public:
        int Count = 0;
    } ticks;
    CLogDetailDlg pane{COtherSettings()};
    pane.resize(300, 200);
    ShowActive(pane);
    pane.ShowLogData({.MessageId = MessageId::ScriptInformation, .Data = Bytes(5000, 'x')});
    auto& view = Find<QPlainTextEdit>(pane, "detail_message");
    view.installEventFilter(&ticks);
    // Counts the ticks that arrive in ten rounds of event handling, starting from zero.
    const auto handOutEvents = [&] {
        ticks.Count = 0;
        for (int round = 0; round < 10; ++round) {
            QApplication::processEvents();
        }
        return ticks.Count;
    };

    // Through the window, as the mouse goes, so that the program knows which buttons are down.
    QWindow& window = *pane.windowHandle();
    const auto inWindow = [&](QPoint point) { return window.mapFromGlobal(view.viewport()->mapToGlobal(point)); };
    const QPoint farBelow(150, 2000);
    QTest::mousePress(&window, Qt::LeftButton, {}, inWindow({10, 10}));
    // The pointer itself has to move too, since at each tick the view asks where it is instead of
    // using the last mouse event.
    QCursor::setPos(view.viewport()->mapToGlobal(farBelow));
    QTest::mouseMove(&window, inWindow(farBelow));
    ASSERT_TRUE(WaitUntil([&] { return ticks.Count > 0; }));
    EXPECT_GT(handOutEvents(), 0) << "the selection scrolls while the button is down";

    // A modal dialog blocks the window of the pane, so the view doesn't get the release that would
    // normally end its scrolling.
    QDialog dialog;
    dialog.setModal(true);
    ShowActive(dialog);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, inWindow(farBelow));
    handOutEvents();  // The next tick finds the button up.
    EXPECT_EQ(handOutEvents(), 0);
    // Only the scrolling ends; what was selected by then stays selected.
    EXPECT_TRUE(view.textCursor().hasSelection());
}

TEST(DetailPane, AMessageIsFollowedByItsDetailAndTheMeaningOfItsCode) {
    // The detail stops at its first zero byte, so a, 0, b gives just a, while data without a zero
    // is used whole. Code 5 has no name or meaning to show and leaves their places empty, and an
    // unknown message leaves its first line empty.
    const std::pair<CLogEntry, std::string> cases[] = {
        {{.MessageId = MessageId::ConnectFailed, .ErrorCode = 10061},
         "接続失敗\r\n\r\nWSAECONNREFUSED (10061)\r\nConnection refused\r\n接続が拒否された。"},
        {{.MessageId = MessageId::ConnectFailed, .ErrorCode = 5, .Data = {'a', 0, 'b'}},
         "接続失敗\r\na\r\n\r\n (5)\r\n\r\n"},
        {{.MessageId = MessageId{1}, .Data = {'n', 'o', ' ', 'N', 'U', 'L'}}, "\r\nno NUL"},
        {{.MessageId = MessageId::ReuseAddressError, .ErrorCode = 10022},
         "Socket Option (SO_REUSEADDR) Error\r\n\r\nRESULT CODE = (10022)\r\nInvalid argument"},
    };
    for (const auto& [entry, text] : cases) {
        // The text comes in code page 932 and is converted to be compared with the UTF-8 literals.
        EXPECT_EQ(Cp932ToUtf8(LogDetailText(entry)), text);
    }
}

}  // namespace
}  // namespace kestrune::test
