/*
 * Operates the settings dialog through its named widgets and compares three things: the live
 * settings, what is stored on disk, and the signals sent. Open starts a dialog on live and notes
 * its signals, and the helpers choose, type and click as a user would. Applying must change live
 * and the stored copy before the first signal goes out, which the fixture checks at each signal.
 */
#include "app/other_settings/other_settings_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/settings_file.h"
#include "editors/hex/hex_edit.h"
#include "platform/ui/conversions.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

class OtherSettingsDialog : public testing::Test {
protected:
    // Removes the stored settings, so that no test starts from what another one saved.
    ~OtherSettingsDialog() override { std::filesystem::remove(SettingsFile::Location()); }

    void Open() {
        using Dialog = COtherSettingsDialog;
        // The new dialog is built before the assignment destroys the previous one.
        dialog = std::make_unique<Dialog>(live);
        const std::pair<void (Dialog::*)(), const char*> names[] = {
            {&Dialog::LogLimitChanged, "limit"}, {&Dialog::LogFontChanged, "font"},
            {&Dialog::SendViewChanged, "send"},  {&Dialog::DetailViewChanged, "detail"},
            {&Dialog::Applied, "applied"},
        };
        for (const auto& row : names) {
            QObject::connect(dialog.get(), row.first, [this, name = row.second] {
                told << name;
                // Runs inside the signal: a listener that reads either copy at this moment must
                // find the same values in both.
                EXPECT_TRUE(Stored() == live) << name << " came before the new values";
            });
        }
        dialog->show();
    }

    /// Presses Apply and gives the signals that followed.
    QString Apply() {
        told.clear();
        Click(*dialog, "apply");
        return told.join(' ');
    }

    COtherSettings Stored() const {
        COtherSettings stored;
        stored.LoadRegistry();
        // Copied from live, which leaves this field out of the comparison.
        stored.AutoScroll = live.AutoScroll;
        return stored;
    }

    QComboBox& List(const char* name) { return Find<QComboBox>(*dialog, name); }
    QLineEdit& Field(const char* name) { return Find<QLineEdit>(*dialog, name); }

    void Choose(const char* list, const char* item) {
        // setCurrentText ignores a text that a fixed list does not have, so a misspelt item would
        // otherwise go unnoticed.
        ASSERT_GE(List(list).findText(item), 0) << item;
        List(list).setCurrentText(item);
    }

    void Type(const char* field, const QString& text) {
        Field(field).clear();
        // Typed key by key, so the field's own limits on input apply.
        QTest::keyClicks(&Field(field), text);
    }

    void PickColor(const char* button, ColorRef color) {
        // Must be scripted before the click that opens the colour dialog.
        user.Expect<QColorDialog>([color](QColorDialog& chooser) {
            chooser.setCurrentColor(ToQColor(color));
            chooser.accept();
        });
        Click(*dialog, button);
    }

    DialogScript user;
    // Declared before the dialog that works on it, and so destroyed after it.
    COtherSettings live;
    std::unique_ptr<COtherSettingsDialog> dialog;
    QStringList told;
};

TEST_F(OtherSettingsDialog, EveryFieldIsPublishedStoredAndShownAgain) {
    const TempFolder folder;
    // These three values are not edited below. They differ from the defaults to show that applying
    // leaves them alone.
    live.AutoScroll = true;
    live.Theme = Theme::Office2003;
    live.CommonView2.Grouping = 2;
    COtherSettings wanted = live;
    Open();

    Choose("toolBarSize", "小さいサイズ");
    Choose("trayMode", "表示する(ｱｲｺﾝ時ﾀｽｸﾊﾞｰ非表示)");
    Choose("menuAnimation", "Holes");
    wanted.ToolBarSize = ToolBarSize::Small;
    wanted.TrayMode = TrayMode::HideWhenMinimized;
    wanted.MenuAnimation = 10;

    Type("maxLog", "250");
    Choose("autoLogMode", "10分単位");
    user.ExpectFileChoice(folder.Root());
    Click(*dialog, "browseLogDir");
    Field("autoLogPrefix").clear();
    CommitText(Field("autoLogPrefix"), "記録é");
    Choose("logFont", "18");
    wanted.MaxLog = 250;
    wanted.AutoLogMode = AutoLogMode::TenMinutes;
    wanted.AutoLogDir = folder.Root();
    wanted.AutoLogPrefix = "記録é";
    wanted.LogFontIndex = 3;

    // The dialog starts on the send editor's view, so these edits belong to that view. After the
    // switch the same widgets edit the detail view, and switching back must lose neither set.
    Choose("editorFont", "16");
    Choose("characterCode", "EUC");
    Click(*dialog, "headerShown");
    Click(*dialog, "asciiShown");
    PickColor("textColor", 0x112233);
    Choose("view", "詳細ﾛｸﾞﾃﾞｰﾀ");
    Choose("grouping", "4 Byte");
    Choose("addressDigits", "4桁");
    Click(*dialog, "addressShown");
    PickColor("backColor", 0x445566);
    Choose("view", "送信ﾃﾞｰﾀｴﾃﾞｨﾀ");
    // The background inside the braces is still the unchanged one, as the right side is built
    // before it is assigned.
    wanted.SendView = {false, true, true, 1, wanted.SendView.Background, 0x112233, 2, false, 3};
    wanted.DetailView = {true, false, false, 2, 0x445566, wanted.DetailView.Foreground, 1, true, 1};

    Click(*dialog, "ok");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(live == wanted);
    EXPECT_EQ(told.join(' '), "limit font send detail applied");

    Open();
    // A fresh dialog that reported any change here would have shown a value other than the stored
    // one.
    EXPECT_EQ(Apply(), "applied");
    EXPECT_TRUE(live == wanted);
}

TEST_F(OtherSettingsDialog, ApplyTellsOnlyWhatChangedAndCancelKeepsWhatWasApplied) {
    Open();
    Choose("toolBarSize", "小さいサイズ");
    // The tool bar size has no signal of its own, so the general one is all that follows.
    EXPECT_EQ(Apply(), "applied");
    Choose("logFont", "14");
    EXPECT_EQ(Apply(), "font applied");
    Choose("characterCode", "JIS");
    EXPECT_EQ(Apply(), "send applied");

    const COtherSettings applied = live;
    Type("maxLog", "20");
    Choose("grouping", "1 Byte");
    Click(*dialog, "cancel");
    // The edits made after the last Apply must reach neither the live settings nor the stored
    // ones.
    EXPECT_TRUE(live == applied);
    EXPECT_TRUE(Stored() == applied);
}

TEST_F(OtherSettingsDialog, NoValueOutOfRangeLeavesIt) {
    live.MenuAnimation = 42;
    // With a mode set, the prefix field is enabled and accepts typing.
    live.AutoLogMode = AutoLogMode::Hourly;
    Open();
    // The limit is kept between 10 and 9999. From "-1x2" the field takes just the digits, which
    // gives 12.
    for (const auto& [typed, saved] : {std::pair{"5", 10}, {"", 10}, {"-1x2", 12}, {"99999", 9999}}) {
        Type("maxLog", typed);
        Apply();
        EXPECT_EQ(live.MaxLog, saved) << typed;
    }
    EXPECT_EQ(live.MenuAnimation, 0);

    Type("autoLogPrefix", "../a/");
    QApplication::clipboard()->setText("/etc/" + QString(40, 'x'));
    Field("autoLogPrefix").paste();
    Apply();
    // Slashes are dropped, typed or pasted. The 6 characters left of them and 26 of the 40 x make
    // the maximum of 32.
    EXPECT_EQ(live.AutoLogPrefix, "..aetc" + std::string(26, 'x'));
}

TEST_F(OtherSettingsDialog, TheAutomaticLogsPlaceIsOpenOnlyWithAModeButAlwaysKept) {
    // The byte 0xFC is not valid UTF-8 here, so the path must come through the dialog without a
    // lossy conversion.
    live.AutoLogDir = "/logs/gr\xFCn";
    Open();
    for (const auto& [mode, enabled] : {std::pair{"しない", false}, {"時単位", true}, {"10分単位", true}}) {
        Choose("autoLogMode", mode);
        for (const char* name : {"autoLogDir", "browseLogDir", "autoLogPrefix"}) {
            EXPECT_EQ(Find<QWidget>(*dialog, name).isEnabled(), enabled) << mode << ' ' << name;
        }
    }
    // The chooser is looked at but not accepted, so the directory stays as it was.
    user.Expect(
        [](QDialog& chooser) { EXPECT_EQ(chooser.windowTitle(), "保存を行うディレクトリを指定してください。"); });
    Click(*dialog, "browseLogDir");
    Type("autoLogPrefix", "run");
    // Disables the fields again after typing; their values must still be applied.
    Choose("autoLogMode", "しない");
    Apply();
    EXPECT_EQ(live.AutoLogDir, "/logs/gr\xFCn");
    EXPECT_EQ(live.AutoLogPrefix, "run");
}

TEST_F(OtherSettingsDialog, ThePreviewFollowsTheChosenViewButNotItsCodeAndCannotBeEdited) {
    live.DetailView.FontIndex = 3;
    Open();
    auto& preview = Find<CHexEdit>(*dialog, "preview");
    dialog->ShowEditorPage(HexView::DetailDump);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(List("view").currentText(), "詳細ﾛｸﾞﾃﾞｰﾀ");
    // Font index 3 stands for 18 pixels, from 12 in steps of 2.
    EXPECT_EQ(preview.ViewSettings().FontHeight, 18);

    HexViewSettings wanted = preview.ViewSettings();
    Choose("grouping", "4 Byte");
    Choose("characterCode", "JIS");
    PickColor("backColor", 0x0000FF);
    // Four bytes are eight hex digits. The character code is left out of the expected settings
    // because the preview does not follow it.
    wanted.GroupDigits = 8;
    wanted.BackColor = 0x0000FF;
    EXPECT_TRUE(preview.ViewSettings() == wanted);

    QTest::keyClicks(&preview, "FF");
    // Size and last byte are unchanged, so the typed digits had no effect.
    EXPECT_EQ(preview.GetData().size(), 128U);
    EXPECT_EQ(preview.GetData().back(), 0x7F);
}

TEST_F(OtherSettingsDialog, EscapeAndEnterEndItFromThePreviewToo) {
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QDialog::DialogCode Result;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
        {Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
        {Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        Open();
        dialog->ShowEditorPage(HexView::SendEditor);
        auto& preview = Find<CHexEdit>(*dialog, "preview");
        // The keys go to the preview, which must let them through to the dialog.
        ShowActive(preview);
        QTest::keyClick(&preview, c.Key, c.Modifiers);
        EXPECT_FALSE(dialog->isVisible()) << c.Key;
        EXPECT_EQ(dialog->result(), c.Result) << c.Key;
    }
}

TEST_F(OtherSettingsDialog, OpensOnThePageThatWasShownLast) {
    Open();
    dialog->ShowLogPage();
    // The first dialog is still open here, so the page is remembered without OK or Cancel being
    // pressed.
    Open();
    EXPECT_TRUE(Field("maxLog").isVisible());

    QTest::keyClick(&Find<QTreeWidget>(*dialog, "pageTree"), Qt::Key_Up);
    // Cancel drops edits but not the page, which is now the one above the log page.
    Click(*dialog, "cancel");
    Open();
    EXPECT_TRUE(List("trayMode").isVisible());
}

}  // namespace
}  // namespace kestrune::test
