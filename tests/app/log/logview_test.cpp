/*
 * Drives the log view as its users and the code that logs would: entries go in through AddLog, and
 * keys, clicks, drops and menu commands act on the rows. AddLog stores an entry at once, but its
 * row comes later through the event loop, so tests wait for rows before they look at them. The
 * fixture records what the view announces as selected in detail. Dialogs are answered from a
 * script that has to be filled before the action that opens them.
 */
#include "app/log/logview.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>

#include "app/log/log_commands.h"
#include "app/log/save_format_dlg.h"
#include "editors/controls/catalogue_text.h"
#include "engine/settings/comm_set.h"
#include "tests/app/log/sample_entries.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/model_check.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Logview : public testing::Test {
protected:
    Logview() {
        // Selections and their loss go into one list, so a test can check their order and that
        // none is repeated.
        QObject::connect(&view, &CLogview::EntrySelected,
                         [this](const CLogEntry& entry) { detail.emplace_back(AsText(entry.Data)); });
        QObject::connect(&view, &CLogview::SelectionGone, [this] { detail.emplace_back("gone"); });
        view.resize(500, 200);
        ShowActive(view);
    }

    /// Logs entries whose data count up from "1", and waits for their rows.
    void Add(int count) {
        for (int i = 0; i < count; ++i) {
            view.AddLog(SampleSent(std::to_string(++added)));
        }
        // Compares the number in the last row with the count of added entries. This holds only
        // while everything logged is visible and came through Add, with no clearing in between.
        // The number is printed with leading zeros, which toInt ignores.
        ASSERT_TRUE(WaitUntil([&] { return Cell(Rows() - 1, 0).toInt() == added; }));
    }

    int Rows() const { return view.model()->rowCount(); }
    QModelIndex Index(int row, int column) const { return view.model()->index(row, column); }
    QString Cell(int row, int column) const { return Index(row, column).data().toString(); }
    // A row that is partly visible counts as in sight.
    bool InSight(int row) const { return view.viewport()->rect().intersects(view.visualRect(Index(row, 3))); }

    TempFolder folder;
    CCommSet commSet;
    COtherSettings settings;
    // Keeps using commSet and settings after construction, so both must be declared before it.
    // Tests change them directly and expect the view to follow.
    CLogview view{commSet, settings};
    LogCommands commands{view, commSet};
    DialogScript user;
    std::vector<std::string> detail;  ///< What the detail pane has been told.
    int added = 0;
};

TEST_F(Logview, ShowsAnEntryInTheColoursOfItsPortAndKind) {
    // Red is in the lowest byte of these colours: 0x112233 is drawn as red 0x33, green 0x22, blue
    // 0x11, and 0x0000FF is pure red.
    commSet.Display.LogBackColor[1] = 0x112233;
    commSet.Display.LogTextColor[1][0] = 0x0000FF;
    view.AddLog(SampleEntry(LogEntryKind::Message, "two\nlines", 1, 12));
    EXPECT_EQ(view.GetLogCount(), 1);
    // No event has been handled since AddLog, so the entry is counted but has no row yet.
    EXPECT_EQ(Rows(), 0) << "a widget was touched while the worker waited";

    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    EXPECT_THAT((QStringList{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3)}),
                ElementsAre("0001", "2:(12)", "14:37:09.042", "接続失敗 (two lines)"));
    EXPECT_EQ(Index(0, 3).data(Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_EQ(view.viewport()->grab().toImage().pixelColor(1, 1), QColor(0x33, 0x22, 0x11));
}

TEST_F(Logview, AutoScrollKeepsTheNewestRowSelectedAndInSight) {
    settings.AutoScroll = true;
    settings.MaxLog = 50;
    view.horizontalScrollBar()->setValue(30);
    Add(40);
    Add(1);
    Add(500);

    // Entries logged without a turn of the event loop arrive as one batch, and a batch selects
    // just its last entry: three calls of Add, three selections. Of the 541 entries the last 50
    // remain, so the newest is in row 49.
    EXPECT_THAT(detail, ElementsAre("40", "41", "541"));
    EXPECT_EQ(view.SelectedRow(), 49);
    EXPECT_TRUE(InSight(49));
    EXPECT_EQ(view.horizontalScrollBar()->value(), 30);
}

TEST_F(Logview, WithoutAutoScrollTheSelectionAndTheRowsInSightStayUntilTrimmed) {
    settings.MaxLog = 100;
    Add(100);
    EXPECT_TRUE(InSight(0));
    // Puts row 58 at the top, so that row 60, which holds entry 61, can be clicked and its place
    // on screen compared later.
    view.scrollTo(Index(58, 0), QAbstractItemView::PositionAtTop);
    const QRect place = view.visualRect(Index(60, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place.center());

    // Entries 46 to 145 remain, so entry 61 moves from row 60 to row 15. Its place on screen stays
    // the same because the view scrolls along by 45 rows.
    Add(45);
    EXPECT_EQ(Cell(view.SelectedRow(), 0), "0061");
    EXPECT_EQ(view.visualRect(Index(view.SelectedRow(), 0)), place);
    // With 160 entries logged, 61 is the oldest one kept, so nothing is announced yet.
    Add(15);
    EXPECT_THAT(detail, ElementsAre("61"));

    // This entry pushes 61 out. The one after it must not announce the loss a second time.
    Add(1);
    EXPECT_EQ(view.SelectedRow(), -1);
    Add(1);
    EXPECT_THAT(detail, ElementsAre("61", "gone"));
}

TEST_F(Logview, ARowThatIsStillOnScreenSelectsItsOwnEntry) {
    settings.MaxLog = 10;
    Add(10);
    // Twenty new entries at a limit of 10 trim all the old ones from the store, but the event loop
    // has not run, so the old rows are still shown. Row 2 must give its own entry, 3, and report
    // it gone once the rows catch up.
    for (int i = 0; i < 20; ++i) {
        view.AddLog(SampleSent("newer"));
    }
    view.selectRow(2);
    EXPECT_TRUE(WaitUntil([&] { return detail.size() == 2; }));
    EXPECT_THAT(detail, ElementsAre("3", "gone"));
}

TEST_F(Logview, TheKeysMoveByRowsAndScrollSideways) {
    Add(50);
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_Right, Qt::Key_Home}) {
        QTest::keyClick(&view, key);
    }
    // Four keys but three selections: Right scrolls sideways and leaves the row alone.
    EXPECT_THAT(detail, ElementsAre("50", "49", "1"));
    EXPECT_GT(view.horizontalScrollBar()->value(), 0);
}

TEST_F(Logview, TheCopyKeysNeedNoRowAndTheRowsComeAndGoAsViewsExpect) {
    // Made before the first row exists, so it is there for the inserting, trimming, rebuilding and
    // clearing below.
    const ModelCheck check(*view.model());
    const auto pressCopyKeys = [&] {
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_Insert, Qt::ControlModifier);
    };
    settings.MaxLog = 5;
    pressCopyKeys();
    Add(8);
    // Leaves rows in the model but no current one, a different case from the empty views before
    // and after.
    view.setCurrentIndex({});
    pressCopyKeys();
    view.RebuildLog();
    EXPECT_EQ(Rows(), 5);
    view.ClearLog();
    pressCopyKeys();
}

TEST_F(Logview, ARebuildAppliesTheNewFilterAndAnnouncesTheCounts) {
    std::pair<int, int> counts;
    QObject::connect(&view, &CLogview::CountsChanged, [&] { counts = {view.GetLogCount(), view.GetRowCount()}; });
    commands.OnAddTestEntries();
    // The test entries are logged like others, so their rows and the matching counts have to be
    // waited for. RebuildLog below updates the counts before it returns.
    ASSERT_TRUE(WaitUntil([&] { return counts == std::pair(6, 6); }));
    view.selectRow(0);

    // Clears all flags of port 0. That hides the first three of the six entries, among them the
    // selected one, so the selection is lost.
    commSet.Display.LogShowFlags[0] = {};
    commSet.Display.LogTimeFormat = LogTimeFormat::DateAndTime;
    view.RebuildLog();
    EXPECT_EQ(counts, std::pair(6, 3));
    EXPECT_EQ(Cell(0, 0), "0004");
    // A date of 10 characters, a space and a time of 12 make 23.
    EXPECT_EQ(Cell(0, 2).size(), 23);
    EXPECT_EQ(detail.back(), "gone");
}

TEST_F(Logview, NoColumnCutsItsTextAtAnyFontSizeOrTimeFormat) {
    CLogEntry entry = SampleDatagram(std::string(20'000, 'W'));
    entry.PeerAddress = {{192, 168, 100, 200}};
    entry.PeerPort = 50'000;
    entry.ConnNo = 1'234'567;
    view.AddLog(entry);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    const auto expectRoom = [&] {
        for (int column = 0; column < 4; ++column) {
            EXPECT_GT(view.columnWidth(column), view.sizeHintForIndex(Index(0, column)).width()) << column;
        }
    };
    expectRoom();

    // The first check after SetLogFont sees the effect of the font alone, the second that of the
    // longer date format. Starting with the largest font means the next one has to shrink.
    for (const int fontIndex : {3, 0, 1, 2}) {
        settings.LogFontIndex = fontIndex;
        // The view is wide while the font changes and narrow when the columns are checked, so the
        // room must not depend on the width at the time of the change.
        view.resize(2000, 200);
        view.SetLogFont(settings);
        view.resize(500, 200);
        EXPECT_EQ(view.font().pixelSize(), 12 + 2 * fontIndex);
        for (const LogTimeFormat format : {LogTimeFormat::DateAndTime, LogTimeFormat::TimeOnly}) {
            expectRoom();
            commSet.Display.LogTimeFormat = format;
            view.RebuildLog();
        }
    }
}

TEST_F(Logview, ADraggedColumnKeepsItsWidthUntilItsTextsChange) {
    commSet.Display.LogTimeFormat = LogTimeFormat::DateAndTime;
    view.RebuildLog();
    view.setColumnWidth(0, 20);
    view.setColumnWidth(2, 300);
    settings.MaxLog = 20;
    // Nothing that the time column prints has changed, so the dragged width must survive this
    // rebuild.
    view.RebuildLog();
    EXPECT_EQ(view.columnWidth(2), 300);

    commSet.Display.LogTimeFormat = LogTimeFormat::TimeOnly;
    view.RebuildLog();
    EXPECT_EQ(view.columnWidth(0), 20);
    // The shorter time format has the time column measured afresh, while column 0 keeps its 20
    // pixels.
    EXPECT_LT(view.columnWidth(2), 150);
}

TEST_F(Logview, OnlyNewEntriesReachTheAutomaticLog) {
    settings.AutoLogMode = AutoLogMode::Hourly;
    settings.AutoLogDir = folder.Root();
    // The name holds the date and hour of kSampleTime, 2024/03/05 at 14 o'clock, not those of the
    // test run.
    const Path path = folder / "AUTOSAVE2024030514.kvl";
    Add(2);
    view.RebuildLog();
    // Loads the very file the automatic log writes to. Were loaded or rebuilt entries logged
    // again, the reader below would find more than two.
    view.LoadLogFile(path);

    EXPECT_EQ(Rows(), 2);
    LogFileReader reader(path);
    EXPECT_EQ(reader.Next().value().Number, 0);
    EXPECT_EQ(reader.Next().value().Number, 1);
    EXPECT_FALSE(reader.Next());
}

TEST_F(Logview, EveryEntryReachesTheAutomaticLogInOrderTheLastWithoutAnotherAfterIt) {
    settings.AutoLogMode = AutoLogMode::Hourly;
    settings.AutoLogDir = folder.Root();
    // Leaves one row in the view, so the file must get entries before they are trimmed.
    settings.MaxLog = 1;
    const Path path = folder / "AUTOSAVE2024030514.kvl";
    Add(3);
    EXPECT_THAT(DataIn(LogFileReader(path)), ElementsAre("1", "2", "3"));
    // The file is not kept open between writes.
    EXPECT_FALSE(HoldsFile(path));

    {
        CLogview closing(commSet, settings);
        // The view is destroyed before the event loop runs again, so its end must write what is
        // still waiting.
        closing.AddLog(SampleSent("last"));
    }
    EXPECT_THAT(DataIn(LogFileReader(path)), ElementsAre("1", "2", "3", "last"));
}

TEST_F(Logview, LoadingAsksEachTimeTheLimitIsPassed) {
    settings.MaxLog = 10;
    const auto fileOf = [&](int count) {
        return folder.Write("a.kvl", LogFileOf(std::vector(count, SampleSent("x"))));
    };
    const auto answer = [&](QMessageBox::StandardButton button) {
        user.ExpectMessage(MessageId::ConfirmLoadBeyondLimit, QMessageBox::Question, button);
    };

    view.LoadLogFile(fileOf(10));
    EXPECT_EQ(Rows(), 10);

    // With a limit of 10, 25 entries pass it after 10 and again after 20, hence two answers.
    // Entries 16 to 25 remain.
    answer(QMessageBox::Yes);
    answer(QMessageBox::Yes);
    view.LoadLogFile(fileOf(25));
    EXPECT_EQ(Cell(0, 0), "0016");
    EXPECT_EQ(Cell(9, 0), "0025");

    // Refusing at the first question keeps the 10 entries read so far.
    answer(QMessageBox::No);
    view.LoadLogFile(fileOf(25));
    EXPECT_EQ(Cell(9, 0), "0010");
}

TEST_F(Logview, ADroppedFileIsLoadedAfterAQuestionAndAsFarAsItIsSound) {
    Add(5);
    const Path path = folder.Write("größe.kvl", LogFileOf({SampleSent("a"), SampleSent("b")}) + "torn");
    const QString question = CatalogueText(MessageId::ConfirmLoadLog, path.native());

    user.ExpectMessage(question, QMessageBox::Question, QMessageBox::Cancel);
    EXPECT_TRUE(DropFiles(*view.viewport(), {path}));
    // The question comes after the drop has returned, so the script is waited for.
    ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
    EXPECT_EQ(Rows(), 5);

    user.ExpectMessage(question, QMessageBox::Question);
    user.ExpectMessage(MessageId::LogReadError, QMessageBox::Critical);
    // Two files are dropped but one question is scripted: the first is loaded and replaces the
    // five rows. The torn end costs an error message, not the two sound entries.
    EXPECT_TRUE(DropFiles(*view.viewport(), {path, folder / "second"}));
    ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
    EXPECT_EQ(Rows(), 2);

    view.setAcceptDrops(false);
    EXPECT_FALSE(DropFiles(*view.viewport(), {path}));
}

TEST_F(Logview, TheCommandsSaveDeleteAndOpenAndRememberTheFile) {
    Add(3);
    user.ExpectFileChoice(folder / "talk");
    commands.OnLogSave();
    EXPECT_EQ(commSet.LogFilePath, folder / "talk.kvl");

    user.ExpectMessage(MessageId::ConfirmDeleteLog, QMessageBox::Question, QMessageBox::Cancel);
    commands.OnLogDelete();
    EXPECT_EQ(Rows(), 3);
    user.ExpectMessage(MessageId::ConfirmDeleteLog, QMessageBox::Question);
    commands.OnLogDelete();
    EXPECT_EQ(Rows(), 0);

    // With an empty log, deleting asks nothing, while saving and exporting say that there is no
    // data.
    commands.OnLogDelete();
    for (const auto command : {&LogCommands::OnLogSave, &LogCommands::OnLogExport}) {
        user.ExpectMessage(MessageId::NoLogData, QMessageBox::NoIcon);
        (commands.*command)();
    }

    user.ExpectFileChoice(folder / "talk.kvl");
    commands.OnLogOpen();
    EXPECT_EQ(Rows(), 3);
}

TEST_F(Logview, TheExportIsWrittenInTheChosenFormatOrItsFailureIsReported) {
    Add(1);
    // CSV is chosen unless the user picks text. The extension is added to the chosen name, and
    // each format remembers its own path.
    user.Expect<CSaveFormatDlg>([](QDialog& dialog) { Click(dialog, "ok"); });
    user.ExpectFileChoice(folder / "out");
    commands.OnLogExport();
    EXPECT_THAT(folder.Read("out.csv"), StartsWith("No,"));

    user.Expect<CSaveFormatDlg>([](QDialog& dialog) {
        Click(dialog, "text");
        Click(dialog, "ok");
    });
    user.ExpectFileChoice(folder / "out");
    commands.OnLogExport();
    EXPECT_THAT(folder.Read("out.txt"), StartsWith("No.1"));
    EXPECT_EQ(commSet.CsvFilePath, folder / "out.csv");
    EXPECT_EQ(commSet.TextFilePath, folder / "out.txt");

    // Cancelling the format ends the export, so no file choice is scripted.
    user.Expect<CSaveFormatDlg>([](QDialog& dialog) { Click(dialog, "cancel"); });
    commands.OnLogExport();

    user.ExpectMessage(MessageId::LogWriteError, QMessageBox::Critical);
    // On Linux this device can be opened, but writing to it fails as on a full disk.
    view.ExportLogCsv("/dev/full");
}

TEST_F(Logview, TheContextMenuAsksForTheProperties) {
    bool asked = false;
    QObject::connect(&view, &CLogview::PropertiesRequested, [&] { asked = true; });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, {}, {});
    QApplication::sendEvent(&view, &event);

    // The menu is looked up after sendEvent has returned, so it must open without blocking and be
    // a child of the view.
    const auto* menu = view.findChild<QMenu*>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().front()->trigger();
    EXPECT_TRUE(asked);
}

TEST_F(Logview, ShiftF10OpensTheMenuWhereTheMenuKeyDoes) {
    Add(3);
    const auto [byMenuKey, byShiftF10] = MenuPlacesFromKeys(view);
    // Without this check two missing places would compare as equal.
    EXPECT_FALSE(byMenuKey.isNull());
    EXPECT_EQ(byShiftF10, byMenuKey);
}

}  // namespace
}  // namespace kestrune::test
