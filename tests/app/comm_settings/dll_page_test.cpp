/*
 * Tests extensions at two levels. The first fixture works the second port's extension page and its
 * selection dialog with small probe libraries, and reads the result from the port after Apply. The
 * second skips the dialogs and calls the query functions on a library that records the calls it
 * gets and can be told to fail or to answer with null pointers. In both, the state has to be
 * prepared before the page is opened or the query is made.
 */
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/comm_settings/comm_settings_dialog.h"
#include "app/comm_settings/dll_queries.h"
#include "engine/extension/port_dll.h"
#include "engine/settings/comm_set.h"
#include "platform/ui/report_list.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

class DllPage : public testing::Test {
protected:
    // Builds a new dialog from live_, so a stored file name must be set before the call. Pages
    // obtained earlier are gone afterwards.
    QWidget& Open() { return Find<QWidget>(dialog_.emplace(live_, false, 0), "dllPage2"); }

    /// What the port holds after Apply.
    std::string Applied() {
        Click(*dialog_, "apply");
        return port_.DllFileName + ":" + std::string(AsText(port_.DllData));
    }

    // Joins four texts and two button states with bars. An empty page gives "||||off|off": four
    // empty texts, then the settings and clear buttons.
    static QString Shown(const QWidget& page) {
        QStringList texts;
        for (const char* name : {"dllName", "dllType", "dllComment1"}) {
            texts << Find<QLineEdit>(page, name).text();
        }
        texts << Find<QPlainTextEdit>(page, "dllComment2").toPlainText();
        for (const char* name : {"dllSettings", "clearDll"}) {
            texts << (Find<QWidget>(page, name).isEnabled() ? "on" : "off");
        }
        return texts.join('|');
    }

    /// -1 when the extension is not listed.
    static int RowOf(const QDialog& selection, const QString& fileName) {
        // Searches from the last row up, so that both an empty list and an unknown name run down
        // to -1.
        const auto& list = Find<ReportList>(selection, "dlls");
        int row = list.RowCount() - 1;
        while (row >= 0 && list.Row(row)[1] != fileName) {
            --row;
        }
        return row;
    }

    // The answer is queued first because the click opens the selection dialog and does not return
    // until it is closed.
    void Choose(const QWidget& page, const QString& fileName, const QString& button = "ok") {
        user_.Expect([&](QDialog& selection) {
            Find<ReportList>(selection, "dlls").selectRow(RowOf(selection, fileName));
            Click(selection, button);
        });
        Click(page, "selectDll");
    }

    CCommSet live_;
    // Refers into live_, which therefore has to be declared before it.
    PortSettings& port_ = live_.Ports[1];
    std::optional<CCommSettingsDialog> dialog_;
    DialogScript user_;
};

TEST_F(DllPage, ChoosesConfiguresAndClearsARealExtension) {
    const QWidget& page = Open();
    Choose(page, "probe_extension.so");
    EXPECT_EQ(Shown(page), "probe_extension.so|0x00000100|Probe|For the tests|on|on");
    // Each run of the extension's settings adds one "!" to the data. The page collects them in its
    // own copy, so the port is still empty after two runs and gets "!!" with Apply.
    Click(page, "dllSettings");
    Click(page, "dllSettings");
    EXPECT_TRUE(port_.DllData.empty());
    EXPECT_EQ(Applied(), "probe_extension.so:!!");
    EXPECT_EQ(live_.Ports[0].DllFileName, "");

    // Choosing the same extension again keeps its data, and so do a cancelled choice and a
    // declined clearing. Choosing a different one below drops the data.
    Choose(page, "probe_extension.so");
    Choose(page, "probe_wrong_type.so", "cancel");
    user_.ExpectMessage(MessageId::ConfirmClearDll, QMessageBox::Question, QMessageBox::Cancel);
    Click(page, "clearDll");
    EXPECT_EQ(Applied(), "probe_extension.so:!!");

    Choose(page, "probe_wrong_type.so");
    EXPECT_EQ(Applied(), "probe_wrong_type.so:");

    Click(page, "dllSettings");
    user_.ExpectMessage(MessageId::ConfirmClearDll, QMessageBox::Question);
    Click(page, "clearDll");
    EXPECT_EQ(Shown(page), "||||off|off");
    EXPECT_EQ(Applied(), ":");
}

TEST_F(DllPage, ListsOnlyExtensionsThatAnswerAndInsistsOnAChoice) {
    // With no row selected, ok brings a warning and the dialog stays open.
    user_.Expect([&](QDialog& selection) {
        EXPECT_EQ(RowOf(selection, "probe_failing.so"), -1);
        EXPECT_EQ(RowOf(selection, "stranger.so"), -1);
        user_.ExpectMessage(MessageId::NoDllSelected, QMessageBox::Warning);
        Click(selection, "ok");
        EXPECT_TRUE(selection.isVisible());

        auto& list = Find<ReportList>(selection, "dlls");
        const int row = RowOf(selection, "probe_wrong_type.so");
        list.selectRow(row);
        EXPECT_EQ(list.Row(row).join('|'), QString::number(row + 1) + "|probe_wrong_type.so|0x00000001|Probe");
        EXPECT_EQ(Find<QPlainTextEdit>(selection, "details").toPlainText(),
                  "Name:probe_wrong_type.so\nType:00000001\n\nComment(1):\nProbe\n\nComment(2):\nFor the tests");
    });
    Click(Open(), "selectDll");
}

// A probe that the selection does not list still shows its comments when its name is stored; just
// the type stays blank. A library that cannot be found leaves the page empty.
TEST_F(DllPage, ShowsWhatAStoredExtensionCanStillTell) {
    port_.DllFileName = "probe_failing.so";
    EXPECT_EQ(Shown(Open()), "probe_failing.so||Probe|For the tests|on|on");
    port_.DllFileName = "gone.so";
    EXPECT_EQ(Shown(Open()), "||||off|off");
}

class DllQueries : public testing::Test {
protected:
    static constexpr char kName[] = "settings_extension.so";

    // Also starts a new call log, so Calls reports what came after the latest Prepare. By default
    // nothing fails.
    void Prepare(std::uintptr_t failingEvent = 0, bool nullAnswers = false) {
        held_.Find<void(std::uintptr_t, int)>("Prepare")(failingEvent, nullAnswers);
    }

    std::string Calls() const { return held_.Find<const char*()>("Calls")(); }

    // "none" means that there was no description, "|" one with two empty comments.
    static std::string Comments(const std::optional<DllInfo>& info) {
        return info ? info->Comment1 + "|" + info->Comment2 : "none";
    }

    // A search that fails as a whole counts as one that found nothing.
    static std::string CommentsInSearch() {
        const auto found = FindExtensionDlls().value_or(std::vector<DllInfo>());
        const auto info = std::ranges::find(found, kName, &DllInfo::FileName);
        return Comments(info == found.end() ? std::nullopt : std::optional(*info));
    }

    // Starts from "old", so the result tells whether the extension's data replaced what was there.
    static std::string DataAfterSettings() {
        Bytes data = CopyBytes("old");
        RunDllSettings(kName, data);
        return std::string(AsText(data));
    }

    // Holds the library loaded for the whole test. The queries then open the same module, and what
    // Prepare set and the call log survive their closing it.
    SharedLibrary held_ = SharedLibrary::Open(GetModuleDir() / kName, "Prepare").value();
};

// The logs are compared whole, so an additional, missing or reordered call fails the test. Each
// comment request, 1000000, is directly followed by a call that lets the extension release its
// answer; a text copied after that call could already be gone.
TEST_F(DllQueries, CopyEachAnswerBeforeTheyLetTheExtensionFreeIt) {
    EXPECT_EQ(Comments(DescribeDll(kName)), "one|two");
    EXPECT_EQ(Calls(), "2000000 1000000 80000000 1000000 80000000 4000000");
    Prepare();
    EXPECT_EQ(CommentsInSearch(), "one|two");
    EXPECT_EQ(Calls(), "2000000 1000000 80000001 1000000 80000001");
    Prepare();
    EXPECT_EQ(DataAfterSettings(), "new");
    EXPECT_EQ(Calls(), "8000000 80000001");
}

// The page and the search treat a failure differently: when the comments fail, the page still gets
// a description with empty ones, while the search leaves the extension out. Null answers count as
// empty comments and leave the data alone.
TEST_F(DllQueries, SurviveNullPointersAndFailures) {
    const struct {
        std::uintptr_t FailingEvent;
        bool NullAnswers;
        const char* OnPage;
        const char* InSearch;
        const char* Data;
    } cases[] = {
        {0, true, "|", "|", "old"},
        {DLLEV_COMMENT, false, "|", "none", "new"},
        {DLLREQ_AGAIN | 1, false, "one|two", "none", "new"},
        {DLLEV_SETTINGS, false, "one|two", "one|two", "old"},
    };
    for (const auto& c : cases) {
        Prepare(c.FailingEvent, c.NullAnswers);
        EXPECT_EQ(Comments(DescribeDll(kName)), c.OnPage) << c.FailingEvent;
        EXPECT_EQ(CommentsInSearch(), c.InSearch) << c.FailingEvent;
        EXPECT_EQ(DataAfterSettings(), c.Data) << c.FailingEvent;
    }
    Prepare(DLLEV_OPEN);
    EXPECT_FALSE(DescribeDll(kName).value_or(DllInfo()).HasSettings);
}

}  // namespace
}  // namespace kestrune::test
