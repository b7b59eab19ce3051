/*
 * Builds small folder trees on disk and works the explorer pane with mouse, keys and its refresh
 * button. The tree is empty until the first refresh, which opens it at the current directory, so
 * most cases begin with FillIn and go on from the item it returns. Each file the pane sends
 * arrives through FileChosen in the vector chosen, which shows both what was sent and how often.
 * Other checks read the items, the selected path and the state of the send action.
 */
#include "app/panes/send_explorer_dlg.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <gmock/gmock.h>

#include "app/panes/explorer_tree_ctrl.h"
#include "platform/ui/conversions.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ExplorerPane : public testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&pane, &CSendExplorerDlg::FileChosen, [this](const Path& path) { chosen.push_back(path); });
        pane.resize(500, 600);
        ShowActive(pane);
    }

    /// Presses the refresh button for the first time, and gives the item of the current directory.
    QTreeWidgetItem& FillIn(const Path& directory) {
        // The directory matters only while the refresh runs. The item returned belongs to the
        // tree.
        const CurrentDirectory current(directory);
        Find<QAction>(pane, "refresh").trigger();
        return *tree.currentItem();
    }

    /// A plus stands for an expand button.
    static QString Listing(const QTreeWidgetItem& folder) {
        QStringList names;
        for (int index = 0; index < folder.childCount(); ++index) {
            const QTreeWidgetItem& child = *folder.child(index);
            names << (child.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator ? "+" : "") + child.text(0);
        }
        return names.join(' ');
    }

    void ClickOn(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
        // An item outside the visible part has no place to click on, so it is scrolled into view
        // first.
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), button, {}, tree.visualItemRect(item).center());
    }

    void DoubleClickOn(QTreeWidgetItem* item) {
        ClickOn(item);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    }

    // The references at the end are looked up in the pane and have to stay behind it.
    TempFolder folder;
    std::vector<Path> chosen;
    CSendExplorerDlg pane;
    CExplorerTreeCtrl& tree = Find<CExplorerTreeCtrl>(pane, "explorer_tree");
    QAction& send = Find<QAction>(pane, "send_to_editor");
};

TEST_F(ExplorerPane, StaysEmptyUntilRefreshedAndThenOpensAtTheCurrentDirectory) {
    // Data and data differ only in case and must not be mixed: upper belongs to the other folder.
    for (const char* name : {"Data/upper", "data/ABD", "data/abc", "data/.dot", "data/Z/.hidden", "data/y/file",
                             "data/X/.folder/file", "data/一", "data/亜"}) {
        folder.Write(name, "");
    }
    std::filesystem::create_directory_symlink("..", folder / "data/up");
    EXPECT_FALSE(tree.isVisible());
    EXPECT_FALSE(send.isEnabled());
    EXPECT_EQ(pane.windowTitle(), "送信ﾃﾞｰﾀｴｸｽﾌﾟﾛｰﾗ");

    // Folders come before files, each group sorted without regard to case. X gets an expand button
    // for its hidden folder, Z gets none for a hidden file. 亜 stands before 一 although its Unicode
    // value is the higher one.
    EXPECT_EQ(Listing(FillIn(folder / "data")), "+up +X +y Z .dot abc ABD 亜 一");
    EXPECT_TRUE(tree.isVisible());
    EXPECT_EQ(pane.windowTitle(), "送信ﾃﾞｰﾀｴｸｽﾌﾟﾛｰﾗ - " + PathText(folder / "data"));
}

TEST_F(ExplorerPane, ShowsTheStartOfTheSelectedNameHoweverWideTheTreeIs) {
    // Sixteen levels of indentation and a name of 200 characters make the tree much wider than the
    // pane.
    const Path deep = "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p";
    folder.Write((deep / std::string(200, 'x')).native(), "");
    pane.resize(200, 600);

    QTreeWidgetItem& here = FillIn(folder.Root() / deep);
    // The name must begin in the left half of the 200 pixels, with room for one indentation before
    // it.
    const auto inLeftHalf = testing::AllOf(testing::Ge(tree.indentation()), testing::Le(100));
    EXPECT_THAT(tree.visualItemRect(&here).left(), inLeftHalf);
    QTest::keyClick(&tree, Qt::Key_Home);
    EXPECT_THAT(tree.visualItemRect(tree.currentItem()).left(), inLeftHalf);
}

TEST_F(ExplorerPane, SendsARegularFileByButtonEnterOrDoubleClickAndNothingElse) {
    folder.Write("a/inner", "");
    const Path file = folder.Write("b\xFF.bin", "");
    ASSERT_EQ(mkfifo((folder / "c").c_str(), 0600), 0);
    const QTreeWidgetItem& here = FillIn(folder.Root());

    // Item 2 is the pipe and item 0 the folder. Double-clicking the folder opens it, which is how
    // inner gets listed, but sends nothing.
    for (const int index : {2, 0}) {
        DoubleClickOn(here.child(index));
        QTest::keyClick(&tree, Qt::Key_Return);
        EXPECT_FALSE(send.isEnabled());
    }
    EXPECT_EQ(Listing(*here.child(0)), "inner");
    EXPECT_THAT(chosen, IsEmpty());

    DoubleClickOn(here.child(1));
    QTest::keyClick(&tree, Qt::Key_Return);
    send.trigger();
    std::filesystem::remove(file);
    // The file is gone by now, so this press must send nothing: the three entries come from the
    // double click, the Enter key and the first press. The byte \xFF in the name has to arrive
    // unchanged.
    send.trigger();
    EXPECT_THAT(chosen, ElementsAre(file, file, file));
}

TEST_F(ExplorerPane, ItsContextMenuActsOnTheSelectionWhereverItIsOpened) {
    const Path file = folder.Write("a", "");
    folder.Write("b", "");
    const QTreeWidgetItem& here = FillIn(folder.Root());
    ClickOn(here.child(0));
    // The right button is pressed on b while a is selected, and the selection has to stay on a.
    ClickOn(here.child(1), Qt::RightButton);
    // The simulated click doesn't bring up the menu by itself, so its event is sent separately.
    QContextMenuEvent event(QContextMenuEvent::Mouse, tree.visualItemRect(here.child(1)).center(), {});
    QApplication::sendEvent(tree.viewport(), &event);

    // The next line needs the menu to be there, so the case stops here without one.
    ASSERT_TRUE(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    EXPECT_THAT(chosen, ElementsAre(file));
}

TEST_F(ExplorerPane, ShiftF10OpensTheMenuWhereTheMenuKeyDoes) {
    folder.Write("a", "");
    FillIn(folder.Root());
    tree.setFocus();
    const auto [byMenuKey, byShiftF10] = MenuPlacesFromKeys(tree);
    EXPECT_FALSE(byMenuKey.isNull());
    EXPECT_EQ(byShiftF10, byMenuKey);
}

TEST_F(ExplorerPane, ReadsAFolderAnewWhenItIsRefreshedOrExpanded) {
    folder.Write("here/a", "");
    ClickOn(FillIn(folder / "here").child(0));
    folder.Write("here/b", "");
    folder.Write("beside", "");
    QTest::keyClick(&tree, Qt::Key_F5);
    // Refreshing with a file selected moves the selection to its folder. The folder above is read
    // again as well, which is why beside turns up.
    EXPECT_EQ(tree.SelectedPath(), folder / "here");
    // Taken from the tree again, since items from before the refresh need not outlive it.
    QTreeWidgetItem& here = *tree.currentItem();
    EXPECT_EQ(Listing(here), "a b");
    EXPECT_EQ(Listing(*here.parent()), "+here beside");

    ClickOn(here.child(0));
    std::filesystem::remove(folder / "here/a");
    // Unlike F5 above, this leaves the removed file in the tree and selected. It goes only when
    // the folder is expanded again.
    pane.RefreshTree();
    EXPECT_EQ(tree.SelectedPath(), folder / "here/a");

    // Closing the folder hides the selected file, so the selection passes to the folder, which
    // can't be sent.
    here.setExpanded(false);
    EXPECT_EQ(tree.SelectedPath(), folder / "here");
    EXPECT_FALSE(send.isEnabled());
    here.setExpanded(true);
    EXPECT_EQ(Listing(here), "b");
}

}  // namespace
}  // namespace kestrune::test
