/*
 * Checks the dialogs that only inform: the list of socket errors, the about box and the help page
 * it opens. The first two are compared with the text they should show. For the help page, a script
 * named xdg-open replaces the desktop's opener, records the address it is given and exits with a
 * chosen code, so success, failure and a missing opener can be played through without a browser.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/log/socket_error_text.h"
#include "app/program_info.h"
#include "app/tools/about_dlg.h"
#include "app/tools/sock_err_list_dlg.h"
#include "app/tools/support_page.h"
#include "engine/script/lua_module_list.h"
#include "platform/os/socket_system.h"
#include "platform/ui/conversions.h"
#include "platform/ui/report_list.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

TEST(SocketErrorList, NumbersTheNamedCodesAndExplainsTheSelectedOne) {
    CSockErrListDlg dialog;
    auto& codes = Find<ReportList>(dialog, "codes");
    const auto& explanation = Find<QPlainTextEdit>(dialog, "explanation");
    ShowActive(codes);
    EXPECT_EQ(codes.RowCount(), 73);
    // Nothing is selected at first, so there is nothing to explain.
    EXPECT_EQ(explanation.toPlainText(), "");

    QTest::keyClick(&codes, Qt::Key_Down);
    ASSERT_EQ(codes.SelectedRow(), 0) << "the first arrow key must not skip the first row";

    int row = 0;
    // The index and the selection move down together, so the row found is also the one explained.
    // Column 1 holds the code and column 0 a number counted from 1, hence row + 1 below.
    while (row < codes.RowCount() && codes.Row(row)[1].toInt() < 10060) {
        ++row;
        QTest::keyClick(&codes, Qt::Key_Down);
    }
    EXPECT_EQ(codes.Row(row).join(' '), QString::number(row + 1) + " 10060 WSAETIMEDOUT");
    EXPECT_EQ(explanation.toPlainText(), ToQString(GetSocketErrorText(SocketErrorText::Explanation, 10060)));

    // Return closes the dialog although the list has the keyboard.
    QTest::keyClick(&codes, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(AboutBox, TellsOfTheProgramItsModulesAndTheSockets) {
    const TempFolder folder;
    // Declared after the folder, so it is destroyed first and the folder is no longer the current
    // directory when its own turn comes.
    const CurrentDirectory inside(folder.Root());
    std::filesystem::copy_file(GetModuleDir() / "probe_module.so", "a.so");
    // The name tests a letter outside ASCII and a "%2", which would be taken for a placeholder if
    // the path went through a further arg() call.
    std::filesystem::copy_file(GetModuleDir() / "probe_module.so", "é %2.so");
    CLuaModuleList modules;
    modules.LoadAll();

    // The version numbers have two different bytes each to show which one is printed: 2 is the low
    // byte of 0x0102, and 3 the high byte of 0x0304.
    const CAboutDlg dialog({0x0102, 0x0304, "Linux", "6.1", 65535, 65507}, modules);

    EXPECT_EQ(dialog.windowTitle(), "app_tests Version Infomation");
    EXPECT_EQ(Find<QLabel>(dialog, "version").text().toStdString(), "app_tests Version " + ProgramVersion());
    const QString line = "[Lua] [%1] [Module:Twice,BitOff,abort," + QString(127, 'x') + "]\n";
    EXPECT_EQ(Find<QPlainTextEdit>(dialog, "modules").toPlainText(),
              line.arg(PathText(folder / "a.so")) + line.arg(PathText(folder / "é %2.so")));
    EXPECT_EQ(Find<QPlainTextEdit>(dialog, "sockets").toPlainText(),
              "[Socket Infomation]\nwVersion : 2\nwHighVersion : 3\nszDescription : Linux\nszSystemStatus : 6.1\n"
              "iMaxSockets ; 65535\niMaxUdpDg : 65507\n");
}

/// Stands in for the desktop's opener, alone on the search path for as long as it lives.
class Opener {
public:
    /// No exit code: there is no opener.
    explicit Opener(std::optional<int> exitCode) {
        if (exitCode) {
            // $0 is the script's own path, so the address lands beside it in xdg-open.address. The
            // script uses printf and exit, which the shell has built in, because PATH offers no
            // other programs.
            const Path script = folder_.Write(
                "xdg-open", fmt::format("#!/bin/sh\nprintf %s \"$1\" > \"$0.address\"\nexit {}\n", *exitCode));
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        // Replaces the whole path, so that a real opener elsewhere on the system cannot be found.
        qputenv("PATH", QByteArray::fromStdString(folder_.Root().native()));
    }

    ~Opener() { qputenv("PATH", path_); }

    /// What it was asked to open.
    QString Address() const { return QString::fromStdString(folder_.Read("xdg-open.address")); }

    /// Waits for the owner to hear the opener's end.
    [[nodiscard]] static bool Ended(const QWidget& owner) {
        // Relies on the opener's process being a child object of the owner that is deleted once
        // its end has been handled.
        return WaitUntil([&] { return owner.findChildren<QProcess*>().isEmpty(); });
    }

private:
    TempFolder folder_;
    // Initialised before the constructor's body replaces PATH, and put back by the destructor.
    QByteArray path_ = qgetenv("PATH");
};

TEST(AboutBox, HelpOpensTheAddressThatItShowsAndLeavesItOpen) {
    CAboutDlg dialog({}, {});
    dialog.show();
    const QUrl address(Find<QLabel>(dialog, "supportPage").text());
    const Opener opener(0);
    const DialogScript user;  // No box comes.

    Click(dialog, "help");

    // Comes before the address is read, since the script has surely written it only when it has
    // ended.
    ASSERT_TRUE(Opener::Ended(dialog));
    EXPECT_EQ(QUrl(opener.Address()), address);
    EXPECT_EQ(address.fileName(), "help.html");
    EXPECT_TRUE(dialog.isVisible());
}

TEST(SupportPage, WhenNothingCanOpenItABoxGivesTheGuidesPath) {
    // The box shows a plain file path, so the page's address is converted from its URL form.
    const QString guide = QUrl(QString::fromStdString(SupportPageAddress())).toLocalFile();
    const std::optional<int> failures[] = {3, 4, std::nullopt};
    for (const std::optional<int> exitCode : failures) {
        SCOPED_TRACE(exitCode.value_or(-1));
        QWidget owner;
        const Opener opener(exitCode);
        DialogScript user;
        user.ExpectMessage("ヘルプを開けませんでした。\n" + guide, QMessageBox::Critical);
        OnSupportPage(&owner);
        // The failure is known only after the opener has ended, so the box may come after the call
        // has returned.
        EXPECT_TRUE(WaitUntil([&] { return user.Done(); }));
        EXPECT_TRUE(Opener::Ended(owner));
    }
}

}  // namespace
}  // namespace kestrune::test
