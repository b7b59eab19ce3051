/*
 * Checks the command tool from the bottom up: how a row, a host and parameters become an argument
 * list, how the dialog runs that list and shows its output, and how the process behind it ends.
 * The dialog tests share a fixture that puts a private folder at the head of PATH, so a script
 * written there takes the place of a system program. Output and status arrive through the event
 * loop, so the tests wait for them, mostly until the button reads 実行 again.
 */
#include <csignal>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

#include "app/tools/command_line.h"
#include "app/tools/command_tool_dlg.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using testing::MatchesRegex;
using testing::StartsWith;

// The values index CommandToolCommands and are also row numbers in the dialog's list, so their
// order must match both.
enum CommandRow { kIpconfig, kArp, kRoute, kNetstat, kPing, kTracert, kNslookup };

TEST(CommandLine, BecomesAProgramOfThisSystemAndItsArguments) {
    // The arguments are joined with '|' to make their borders visible. Ping gets "-c 4" when the
    // parameters are empty, so that it ends by itself, and "-c 1" replaces that. A host stays one
    // argument even with blanks or shell characters in it, as in "a b; rm x", while parameters
    // split at blanks outside double quotes.
    const struct {
        CommandRow Row;
        const char* Host;
        const char* Params;
        const char* Arguments;
    } cases[] = {
        {kIpconfig, "unused", "", "ip|address|show"},
        {kIpconfig, "unused", "/ALL dev lo", "ip|-details|address|show|dev|lo"},
        {kArp, "unused", "-a", "arp|-a"},
        {kRoute, "unused", "print -6", "route|-n|-6"},
        {kRoute, "unused", "-e", "route|-e"},
        {kNetstat, "unused", " -a   -n ", "netstat|-a|-n"},
        {kPing, " device ", "", "ping|-c|4|device"},
        {kPing, "device", "-c 1", "ping|device|-c|1"},
        {kPing, "", "-c9 device", "ping|-c9|device"},
        {kTracert, "a b; rm x", "-n", "traceroute|a b; rm x|-n"},
        {kNslookup, "\"$(id)\"", "; `id` \"two words\" >x", "nslookup|\"$(id)\"|;|`id`|two words|>x"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(CommandArguments(CommandToolCommands[row.Row], row.Host, row.Params).join('|'), row.Arguments);
    }
}

class CommandTool : public testing::Test {
protected:
    // The private folder goes first and the old path stays behind it, so programs without a
    // replacement are still found.
    CommandTool() { qputenv("PATH", programs.Root().c_str() + (":" + path)); }
    ~CommandTool() override { qputenv("PATH", path); }

    /// Puts a script in the place of one of the system's programs.
    void Replace(const char* program, const std::string& script) {
        // A freshly written file may lack the execute permission, without which it could not be
        // started as a program.
        std::filesystem::permissions(programs.Write(program, script), std::filesystem::perms::owner_all);
    }

    void Open() {
        dialog.show();
        // Key presses are sent to the focused widget, which exists only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        WaitUntilIdle();
    }

    void Choose(CommandRow row) {
        commands.setCurrentRow(row);
        WaitUntilIdle();
    }

    void WaitUntilIdle() {
        // The button reads 中断 while a command runs. Waiting right after a click works because the
        // text has changed by the time the click returns.
        ASSERT_TRUE(WaitUntil([&] { return execute.text() == "実行"; }));
    }

    void WaitForOutput(const char* part) {
        ASSERT_TRUE(WaitUntil([&] { return Box("output").find(part) != std::string::npos; })) << Box("output");
    }

    QLineEdit& Field(const char* name) { return Find<QLineEdit>(dialog, name); }
    std::string Box(const char* name) { return Find<QPlainTextEdit>(dialog, name).toPlainText().toStdString(); }
    std::string Status() { return Field("status").text().toStdString(); }

    // Read while the members are initialised, before the constructor's body changes PATH, so the
    // destructor can put the old value back.
    const QByteArray path = qgetenv("PATH");
    const TempFolder programs;
    DialogScript user;
    // Must stay above the two references below, which are looked up in it during construction.
    CCommandToolDlg dialog;
    QListWidget& commands = Find<QListWidget>(dialog, "commands");
    QPushButton& execute = Find<QPushButton>(dialog, "execute");
};

TEST_F(CommandTool, EachCommandShowsItsLineAndItsHelpAndKeepsItsParameters) {
    const struct {
        const char* Line;
        const char* Help;
        bool TakesHost;
    } rows[] = {
        {"ipconfig /all", "Usage: ip address", false},  {"arp -a", "Usage:\n  arp [", false},
        {"route print", "Usage: route [", false},       {"netstat -a", "usage: netstat [", false},
        {"ping localhost ", "\nUsage\n  ping [", true}, {"tracert localhost ", "Usage:\n  ", true},
    };
    // Leaves out the fixture's folder, so that the help comes from the real programs.
    qputenv("PATH", "/usr/bin:/bin");
    Open();
    for (const auto& row : rows) {
        EXPECT_EQ(Field("commandLine").text(), row.Line);
        EXPECT_EQ(Field("host").isEnabled(), row.TakesHost) << row.Line;
        // As a terminal shows it: the list of families that each prints to its error output comes further down.
        EXPECT_THAT(Box("help"), StartsWith(row.Help));
        EXPECT_THAT(Status(), MatchesRegex("HELPコマンド終了 経過時間 [0-9]+\\.[0-9]{3} sec"));
        Field("params").insert(" -x");
        // The key goes to whatever has the focus, so the next row is reached only if the list
        // still has it after the help has run.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        WaitUntilIdle();
    }
    EXPECT_EQ(Field("commandLine").text(), "nslookup localhost ");
    // Six moves down end at nslookup, which shows no help. The joined texts are empty only if both
    // are.
    EXPECT_EQ(Box("help") + Status(), "");

    Choose(kRoute);
    EXPECT_EQ(Field("commandLine").text(), "route print -x");
}

TEST_F(CommandTool, PingsAndIsCancelled) {
    Open();
    Choose(kPing);
    Field("host").setText("127.0.0.1");
    // Sixty pings last far longer than the checks below, so the command is still running when it
    // is cancelled.
    Field("params").setText("-n -c 60");
    QTest::keyClick(&Field("params"), Qt::Key_Return);
    WaitForOutput("icmp_seq=1");

    EXPECT_EQ(execute.text(), "中断");
    EXPECT_THAT(Status(), MatchesRegex("コマンド実行中 経過時間 [0-9]+\\.[0-9]{3} sec"));
    EXPECT_FALSE(commands.isEnabled() || Field("host").isEnabled() || Field("params").isEnabled());
    // Neither closing nor Escape may take the dialog away while a command runs.
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    execute.click();
    WaitUntilIdle();
    EXPECT_THAT(Status(), MatchesRegex("コマンド終了\\(中断\\) 経過時間 .* sec"));

    Field("params").setText("-n -c 1");
    execute.click();
    WaitUntilIdle();
    // The pattern must match the whole box, and "[^P]*" admits no second "PING", so the cancelled
    // run's output has to be gone.
    EXPECT_THAT(Box("output"), MatchesRegex("PING 127.0.0.1 [^P]*1 received.*"));
    EXPECT_THAT(Status(), MatchesRegex("コマンド終了 経過時間 .* sec"));
    EXPECT_TRUE(dialog.close());
}

TEST_F(CommandTool, RefusesAMissingHostAndOneThatIsAnOption) {
    Replace("nslookup", "#!/bin/sh\necho ran");
    Open();
    // A host of blanks counts as missing, and one with a leading '-' would be read by the program
    // as an option, even after a blank.
    for (const auto& [row, host] : {std::pair{kNslookup, ""}, {kNslookup, "  "}, {kPing, "-V"}, {kTracert, " -V"}}) {
        Choose(row);
        Field("host").setText(host);
        user.ExpectMessage(MessageId::EnterHostName, QMessageBox::Information);
        execute.click();
        EXPECT_TRUE(user.Done());
        EXPECT_EQ(execute.text(), "実行");
    }
}

TEST_F(CommandTool, ShowsAllOfALargeOutputAndACharacterThatCameInPieces) {
    // The cat ends only if the command's input is at its end. Octal 343 201 202 is the UTF-8 form
    // of あ: two bytes go to the error output and the third follows 0.3 seconds later on the
    // standard output. The zero byte between a and b is dropped, and ${#1} prints the host's
    // length, 40000.
    Replace("nslookup", "#!/bin/sh\ncat\nseq 100000\nprintf 'a\\0b\\343\\201' >&2\nsleep 0.3\nprintf '\\202 %s' ${#1}");
    Open();
    Choose(kNslookup);
    Field("host").setText(QString(40000, 'h'));
    execute.click();
    WaitUntilIdle();
    const std::string output = Box("output");
    EXPECT_EQ(std::ranges::count(output, '\n'), 100000);
    EXPECT_EQ(output.substr(output.rfind('\n')), "\nabあ 40000");
}

TEST_F(CommandTool, TellsOfAProgramThatCannotStartOrDies) {
    Open();
    Choose(kNslookup);
    qputenv("PATH", programs.Root().c_str());
    // The file exists and is executable, but its interpreter does not, so the start fails
    // differently from the missing file below.
    Replace("nslookup", "#!/no/such/interpreter\n");
    user.ExpectMessage(MessageId::CommandStartFailed, QMessageBox::NoIcon);
    execute.click();
    WaitUntilIdle();
    EXPECT_THAT(Status(), MatchesRegex("コマンド終了 経過時間 .* sec"));

    std::filesystem::remove(programs / "nslookup");
    user.ExpectMessage(MessageId::CommandStartFailed, QMessageBox::NoIcon);
    execute.click();
    WaitUntilIdle();

    Replace("nslookup", "#!/bin/sh\nkill -TERM $$");
    execute.click();
    WaitUntilIdle();
    EXPECT_THAT(Status(), MatchesRegex("コマンド終了\\(異常終了\\) 経過時間 .* sec"));
}

TEST(CommandRun, LeavesNoChildBehind) {
    QString printed;
    {
        CommandRun run;
        // An ignored signal stays ignored across exec, so TERM cannot end the sleep. Exec also
        // keeps the process id that echo printed.
        run.Start({"sh", "-c", "trap '' TERM; echo $$; exec sleep 60"});
        ASSERT_TRUE(WaitUntil([&] { return (printed += run.TakeOutput()).endsWith('\n'); }));
    }
    // Signal 0 only asks whether the process exists. It would still succeed for a dead child that
    // nobody has waited for, so -1 means it was reaped too.
    EXPECT_EQ(kill(printed.toInt(), 0), -1);
}

}  // namespace
}  // namespace kestrune::test
