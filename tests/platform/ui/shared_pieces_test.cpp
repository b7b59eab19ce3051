/*
 * Drives the shared Qt pieces as a user would: the fixed font, text box conversion, clipboard,
 * file choosers and file drop. A chooser call returns only with the answer, so the chooser tests
 * first hand a DialogScript the steps to carry out in the dialog and then make the call. Checks
 * inside those steps wait for a condition, because Qt lists folders and lays out columns in its
 * own time. Files live in a temporary folder of each test.
 */
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <condition_variable>
#include <set>
#include <thread>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/conversions.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/fixed_font.h"
#include "tests/support/eventually.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

TEST(FixedFont, AFullWidthCharacterIsTwoCellsAtEverySize) {
    for (int index = 0; index < 4; ++index) {
        const QFontMetrics metrics(FixedFont(FontPointsFromIndex(index)));
        // Two half-width characters must take the same width as one full-width character: 12
        // pixels at index 0, then 14, 16 and 18.
        EXPECT_EQ(metrics.horizontalAdvance("0ｱ"), 12 + 2 * index);
        EXPECT_EQ(metrics.horizontalAdvance("漢"), 12 + 2 * index);
    }
}

TEST(TextBoxes, ShowAndGiveBackCrLfLines) {
    // The doubled carriage return before the second line feed gives one line break, with no stray
    // character left in the box.
    EXPECT_EQ(ToTextBox("\x82\xA0\r\nb\r\r\nc"), "あ\nb\nc");
    // A character that the code page lacks comes back as a question mark.
    EXPECT_EQ(FromTextBox("あ\n한"), "\x82\xA0\r\n?");
}

TEST(Clipboard, CarriesAnyBytesAndOffersThemAsText) {
    const Bytes bytes = {0x82, 0xA0, 0x00, 0xFF};
    CopyBytesToClipboard(bytes);
    EXPECT_EQ(ClipboardBytes(), bytes);
    // The text ends at the zero byte, though the bytes themselves come back whole.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "あ");

    // New text replaces the whole offer, the binary block included, so the bytes now have to be
    // converted from the text.
    QGuiApplication::clipboard()->setText("ｱa");
    EXPECT_EQ(ClipboardBytes(), (Bytes{0xB1, 'a'}));
}

TEST(Clipboard, ABlockThatClaimsTooMuchGivesWhatItHolds) {
    // A block starts with its length in four bytes, lowest first. The first claims far more than
    // the two bytes that follow and gives both, the second claims 1 and gives one of two, and the
    // third is too short to hold a length and gives nothing.
    const std::pair<const char*, const char*> cases[] = {{"ffffffff6162", "ab"}, {"010000006162", "a"}, {"0100", ""}};
    for (const auto& [block, pasted] : cases) {
        // The clipboard takes ownership of the offer, so each round needs a new one and none is
        // deleted here.
        auto* offer = new QMimeData;
        offer->setData("BinaryData", QByteArray::fromHex(block));
        QGuiApplication::clipboard()->setMimeData(offer);
        EXPECT_EQ(ClipboardBytes(), CopyBytes(pasted)) << block;
    }
}

TEST(FileChoosers, SavingAddsTheExtensionAndAsksBeforeOverwriting) {
    const TempFolder folder;
    const Path existing = folder.Write("한글.lua", "");
    DialogScript user;
    // The choice lacks the extension. Only with ".lua" added does it meet the existing file, and
    // so the question.
    user.ExpectFileChoice(folder / "한글");
    user.Expect<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });

    EXPECT_EQ(ChooseFileToSave(nullptr, {"Lua Script", "lua"}, {}), existing);
}

TEST(FileChoosers, OpeningAddsTheExtensionOnlyToANameThatIsNoFile) {
    const TempFolder folder;
    for (const Path& file : {folder.Write("bare", ""), folder.Write("script.lua", "")}) {
        DialogScript user;
        // The stem of "bare" is the file itself and must stay as it is; "script" names no file, so
        // it must become "script.lua".
        user.ExpectFileChoice(folder / file.stem());
        EXPECT_EQ(ChooseFileToOpen(nullptr, {"Lua Script", "lua"}, {}), file);
    }
}

TEST(FileChoosers, GoIntoAFolderWhoseNameIsTypedAndThenTakeTheFileTypedThere) {
    const TempFolder folder;
    const Path file = folder.Write("start/sub/script.lua", "");
    using Chooser = std::optional<Path> (*)(QWidget*, const FileKind&, const Path&);
    for (const Chooser choose : {&ChooseFileToOpen, &ChooseFileToSave}) {
        DialogScript user;
        user.Expect<QFileDialog>([&](QFileDialog& chooser) {
            // Elsewhere than in the current directory, where Qt would find the folder by itself.
            auto& name = Find<QLineEdit>(chooser, "fileNameEdit");
            QTest::keyClicks(&name, "sub/");
            QTest::keyClick(&name, Qt::Key_Return);
            // A failed assertion leaves only this handler, not the test around it.
            ASSERT_EQ(chooser.directory().absolutePath(), PathText(file.parent_path()));
            if (choose == &ChooseFileToSave) {
                // The file exists, so saving asks about overwriting. The answer must be in the
                // script before accept() below brings up the question.
                user.Expect<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
            }
            // As the script's own choice does: what is typed replaces what the chooser has selected.
            Find<QAbstractItemView>(chooser, "listView").clearSelection();
            name.setText("script");
            // QFileDialog makes accept() protected, but it is public and virtual in QDialog, so
            // the call through the base still runs the chooser's own version.
            static_cast<QDialog&>(chooser).accept();
        });
        EXPECT_EQ(choose(nullptr, {"Lua Script", "lua"}, folder / "start"), file);
    }
}

/// The names of the files in a folder that anyone has opened since it began to watch.
class OpenedFiles {
public:
    // Without IN_NONBLOCK, Names() would wait for a further event once it had read those at hand,
    // instead of returning.
    explicit OpenedFiles(const Path& folder) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(watch_.Number(), folder.c_str(), IN_OPEN);
    }

    // Names add up over the calls, so a file opened under the first chooser would still be
    // reported after the second.
    std::set<std::string> Names() {
        // The events are read in place through a cast, so the buffer needs their alignment.
        alignas(inotify_event) std::array<char, 4096> buffer;
        for (ssize_t count; (count = read(watch_.Number(), buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                // An event about the watched folder itself carries no name, and listing a folder
                // counts as opening it; neither is an opened file.
                if (event->len > 0 && !(event->mask & IN_ISDIR)) {
                    names_.insert(event->name);
                }
                // Records vary in size: len counts the name with its padding, so the next one
                // starts that far behind the fixed part.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names_;
    }

private:
    Descriptor watch_;
    std::set<std::string> names_;
};

TEST(FileChoosers, ListAFolderWithoutOpeningTheFilesInIt) {
    const TempFolder folder;
    // A name that tells nothing of the content, as in /proc, where a read may wait for ever; and a pipe, which is not
    // listed but would make a reader wait for a writer.
    folder.Write("kmsg", "words");
    folder.Write("script.lua", "");
    const Path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Should the pipe be opened all the same, a writer comes when the patience is over.
    std::mutex mutex;
    std::condition_variable_any over;
    // Declared after the mutex and the condition, the thread is stopped and joined before they are
    // destroyed. Its predicate is never true, so the wait ends only by the stop or the timeout.
    const std::jthread rescue([&](std::stop_token stop) {
        std::unique_lock lock(mutex);
        over.wait_for(lock, stop, std::chrono::seconds(kPatienceSeconds), [] { return false; });
        if (!stop.stop_requested()) {
            // With O_NONBLOCK the open fails at once if nobody reads the pipe. If somebody does,
            // the writer's coming and going releases them.
            const Descriptor writer(open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        }
    });
    // The watch starts after the files are written, so that making them does not count as opening
    // them.
    OpenedFiles opened(folder.Root());

    using Chooser = std::optional<Path> (*)(QWidget*, const FileKind&, const Path&);
    for (const Chooser choose : {&ChooseFileToOpen, &ChooseFileToSave}) {
        DialogScript user;
        user.Expect<QFileDialog>([&](QFileDialog& chooser) {
            // "kmsg" has no extension, so the filter chosen must let it through, or the wait below
            // would fail.
            chooser.selectNameFilter(chooser.nameFilters().constLast());
            const auto& files = *chooser.findChild<QFileSystemModel*>();
            const auto listed = [&](const char* name) {
                const QModelIndex row = files.index(PathText(folder / name));
                // A row can exist before the model has gathered the file's details; the type text
                // shows that it has them.
                return row.isValid() && !files.type(row).isEmpty();
            };
            EXPECT_TRUE(WaitUntil([&] { return listed("kmsg") && listed("script.lua"); }));
        });
        // The result does not matter here, only what the listing opened.
        choose(nullptr, {"Lua Script", "lua"}, folder / "kmsg");
        EXPECT_EQ(opened.Names(), std::set<std::string>{});
    }
}

TEST(FileChoosers, ShowEverySizeAndDateWholeAndEveryColumnInTheView) {
    const TempFolder folder;
    const Path file = folder.Write("big.bin", "");
    std::filesystem::resize_file(file, 262144);
    DialogScript user;
    user.Expect<QFileDialog>([&](QFileDialog& chooser) {
        const QTreeView& view = *chooser.findChild<QTreeView*>("treeView");
        const QAbstractItemModel& rows = *view.model();
        const auto whole = [&] {
            const QModelIndex folderRow = view.rootIndex();
            // Until the folder is loaded there are no rows, and an empty view would pass as whole.
            if (rows.rowCount(folderRow) == 0) {
                return false;
            }
            int widths = 0;
            for (int column = 0; column < rows.columnCount(folderRow); ++column) {
                widths += view.columnWidth(column);
                // The name column is exempt from the check of its texts, but its width still
                // counts towards the sum.
                for (int row = 0; row < rows.rowCount(folderRow) && column > 0; ++row) {
                    const QString text = rows.index(row, column, folderRow).data().toString();
                    // A text just as wide as its column counts as cut, since the cell needs some
                    // room around it.
                    if (view.fontMetrics().horizontalAdvance(text) >= view.columnWidth(column)) {
                        return false;
                    }
                }
            }
            // Columns that together are no wider than the viewport need no sideways scrolling.
            return widths <= view.viewport()->width();
        };
        EXPECT_TRUE(WaitUntil(whole));
    });
    ChooseFileToOpen(nullptr, {"Kestrune Binary Document", "bin"}, folder / "big.bin");
}

TEST(FileChoosers, FitTheColumnsToWhatTheyShowAfterEveryChangeOfFolder) {
    // Only folders above, long sizes in one folder below and short ones in the other, so that every change alters
    // the widths that fit.
    const TempFolder folder;
    const Path top = folder / "top";
    const Path wide = folder.Write("top/c1/big.kvl", "").parent_path();
    std::filesystem::resize_file(wide / "big.kvl", 262144);
    const Path narrow = folder.Write("top/c2/t.kvl", "").parent_path();
    DialogScript user;
    user.Expect<QFileDialog>([&](QFileDialog& chooser) {
        QTreeView& view = *chooser.findChild<QTreeView*>("treeView");
        const QAbstractItemModel& rows = *view.model();
        const auto fitted = [&](const Path& shownFolder) {
            const QModelIndex shown = view.rootIndex();
            // The chooser can name the new folder before its rows are there, so both must hold
            // before widths are compared.
            if (chooser.directory().absolutePath() != PathText(shownFolder) || rows.rowCount(shown) == 0) {
                return false;
            }
            const QHeaderView& header = *view.header();
            for (int column = 1; column < header.count(); ++column) {
                // The fit is the wider of contents and heading. Comparing for equality also
                // catches a column left too wide by the folder before. The cast is needed because
                // QTreeView makes sizeHintForColumn() protected, while the base has it public.
                const int fit = std::max(static_cast<QAbstractItemView&>(view).sizeHintForColumn(column),
                                         header.sectionSizeHint(column));
                if (header.sectionSize(column) != fit) {
                    return false;
                }
            }
            return true;
        };
        ASSERT_TRUE(WaitUntil([&] { return fitted(top); }));
        auto& name = *chooser.findChild<QLineEdit*>("fileNameEdit");
        const auto click = [&](const char* button) { chooser.findChild<QToolButton*>(button)->click(); };
        // The order matters, as each change starts where the last one ended: top, c1, top, c1,
        // top, c2, top. Back and forward rely on the history that the first two steps leave.
        const std::vector<std::tuple<const char*, std::function<void()>, Path>> changes = {
            {"typed path",
             [&] {
                 // The name field's completion reads the folder before the chooser goes there.
                 QSignalSpy read(chooser.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded);
                 QTest::keyClicks(&name, "c1/");
                 ASSERT_TRUE(WaitUntil([&] { return read.contains({PathText(wide)}); }));
                 // Work that the loading has queued is done before Return is pressed.
                 QCoreApplication::processEvents();
                 QTest::keyClick(&name, Qt::Key_Return);
             },
             wide},
            {"parent", [&] { click("toParentButton"); }, top},
            {"back", [&] { click("backButton"); }, wide},
            {"forward", [&] { click("forwardButton"); }, top},
            {"double-click",
             [&] {
                 const QModelIndex row = chooser.findChild<QFileSystemModel*>()->index(PathText(narrow));
                 // visualRect() is in the viewport's coordinates, so the mouse events go to the
                 // viewport and not to the view.
                 const QPoint at = view.visualRect(row).center();
                 // The click that comes first.
                 QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
                 QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
                 QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
             },
             narrow},
            {"look-in list",
             [&] {
                 // It lists the folders above only while it is open.
                 auto& places = *chooser.findChild<QComboBox*>("lookInCombo");
                 places.showPopup();
                 // One step down from the current folder, c2, is the folder above it.
                 QTest::keyClick(places.view(), Qt::Key_Down);
                 QTest::keyClick(places.view(), Qt::Key_Return);
             },
             top},
        };
        for (const auto& [way, change, to] : changes) {
            change();
            EXPECT_TRUE(WaitUntil([&] { return fitted(to); }))
                << way << ": in " << chooser.directory().absolutePath().toStdString();
        }
    });
    ChooseFileToOpen(nullptr, {"Kestrune Log file", "kvl"}, top);
}

TEST(FileDrop, GivesTheFirstFileAndOnlyWhileDropsAreOn) {
    QWidget target;
    // A list, unlike a single path, would also show a second call for the same drop.
    std::vector<Path> dropped;
    AcceptDroppedFile(target, [&](const Path& file) { dropped.push_back(file); });
    ShowActive(target);

    EXPECT_TRUE(DropFiles(target, {"/first", "/second"}));
    // Drops are turned off after the handler is in place, so the switch must be heeded at the time
    // of each drop.
    target.setAcceptDrops(false);
    EXPECT_FALSE(DropFiles(target, {"/third"}));

    EXPECT_EQ(dropped, std::vector<Path>{"/first"});
}

TEST(FileDrop, GivesTheNameAsItsBytes) {
    QWidget target;
    Path dropped;
    AcceptDroppedFile(target, [&](const Path& file) { dropped = file; });
    ShowActive(target);
    // The first name is not valid UTF-8 and would not survive a trip through a QString. The second
    // has characters that mean something in a URL, where an unescaped "#" or "?" would cut the
    // path short.
    for (const char* name : {"/tmp/\x83\x65.bin", "/a b/100%s #1?.bin", "/データ/größe"}) {
        EXPECT_TRUE(DropFiles(target, {name}));
        // The path of the round before is still in place until the handler runs. The names all
        // differ, so it cannot pass for the new one.
        EXPECT_TRUE(WaitUntil([&] { return dropped == Path(name); })) << name;
    }
}

}  // namespace
}  // namespace kestrune::test
