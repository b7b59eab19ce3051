/*
 * Runs the script pane through its buttons and through dropped files, with the answers to its
 * dialogs prepared in advance. DialogScript has to know a choice or message before the action that
 * brings it up is triggered. Cases then compare the script in the editor, the caption, which names
 * the file in use, and the files on disk. The last case needs no pane and checks how the words
 * known to the colorizer are filled in.
 */
#include "app/panes/script_dlg.h"

#include <QAction>
#include <QTest>

#include "app/panes/default_lua_script.h"
#include "app/panes/script_keywords.h"
#include "editors/script/color_edit_wnd.h"
#include "editors/script/lua_colorizer.h"
#include "engine/script/lua_module_list.h"
#include "platform/os/text_util.h"
#include "platform/ui/conversions.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

class ScriptPane : public testing::Test {
protected:
    void SetUp() override { ShowActive(pane); }

    std::string Script() const { return std::string(AsText(pane.GetScriptBytes())); }
    QAction& Button(const char* name) const { return Find<QAction>(pane, name); }

    void Open(const Path& path) {
        dialogs.ExpectFileChoice(path);
        Button("read_file").trigger();
    }

    void ExpectDropQuestion(const Path& path, QMessageBox::StandardButton answer) {
        dialogs.ExpectMessage(PathText(path) + "\nをｽｸﾘﾌﾟﾄﾌｧｲﾙとして読み込みます。\nよろしいですか？",
                              QMessageBox::Question, answer);
    }

    // The pane hands out its script with CRLF line ends, so the template is converted before it is
    // compared.
    const std::string defaultScript = LfToCrLf(DefaultLuaScript());
    TempFolder folder;
    DialogScript dialogs;
    // The order of these members counts: the pane is given the colorizer, and the editor is looked
    // up inside the pane.
    CLuaColorizer colorizer;
    CScriptDlg pane{"ｽｸﾘﾌﾟﾄ1", colorizer};
    ColorEditWnd& editor = Find<ColorEditWnd>(pane, "script_editor");
};

TEST_F(ScriptPane, StartsWithTheTemplateAndTakesAScriptFromTheSettings) {
    EXPECT_EQ(Script().size(), 943U);
    EXPECT_EQ(editor.Document().Lines().LineCount(), 38);
    EXPECT_EQ(editor.Document().Lines().GetLineColors(1).back(), CLuaColorizer::kCommentColor);
    EXPECT_FALSE(editor.Document().CanUndo());
    EXPECT_TRUE(editor.hasFocus());

    Open(folder.Write("a.lua", "a"));
    // The script ends at the zero byte, and a line end is added to it: x, 0, y becomes x and CRLF.
    // Text from the settings belongs to no file, so the name leaves the caption and save is
    // disabled.
    pane.SetScriptBytes(Bytes{'x', 0, 'y'});
    EXPECT_EQ(Script(), "x\r\n");
    EXPECT_EQ(pane.windowTitle(), "ｽｸﾘﾌﾟﾄ1");
    EXPECT_FALSE(Button("save").isEnabled());
    // No bytes at all stand for the template, not for an empty script.
    pane.SetScriptBytes({});
    EXPECT_EQ(Script(), defaultScript);
}

TEST_F(ScriptPane, SavesUnderANewNameAndThenToTheSameFile) {
    dialogs.ExpectFileChoice(folder / "応答");
    Button("save_as").trigger();
    // The chosen name had no extension, and .lua was added to it.
    EXPECT_EQ(folder.Read("応答.lua"), defaultScript);
    EXPECT_EQ(pane.windowTitle(), "ｽｸﾘﾌﾟﾄ1 - " + PathText(folder / "応答.lua"));

    QTest::keyClicks(&editor, "x");
    // No file choice is prepared here: the pane remembers the name from before.
    Button("save").trigger();
    EXPECT_EQ(folder.Read("応答.lua"), "x" + defaultScript);
}

TEST_F(ScriptPane, KeepsTheOldFileWhenTheDiskIsFullOrTheScriptEmpty) {
    Open(folder.Write("a.lua", "\told\nscript"));
    // Reading turns the tab into four blanks and gives each line a CRLF. The text differs from the
    // file from the start, so the final check would notice any write, even of an unedited script.
    EXPECT_EQ(Script(), "    old\r\nscript\r\n");
    EXPECT_FALSE(editor.Document().CanUndo());
    {
        // The block ends the full disk, so the second refusal below has the empty script as its
        // only cause.
        const FullDisk disk(4);
        dialogs.ExpectMessage(MessageId::FileSaveFailed, QMessageBox::Critical);
        Button("save").trigger();
    }
    editor.SelectAll();
    editor.Cut();
    dialogs.ExpectMessage(MessageId::NoData, QMessageBox::Critical);
    Button("save").trigger();
    EXPECT_EQ(folder.Read("a.lua"), "\told\nscript");
}

TEST_F(ScriptPane, AsksBeforeItClears) {
    Open(folder.Write("a.lua", "a"));
    dialogs.ExpectMessage(MessageId::ConfirmResetScript, QMessageBox::Question, QMessageBox::Cancel);
    Button("data_clear").trigger();
    EXPECT_EQ(Script(), "a\r\n");

    // The question is now confirmed, which brings back the template and also lets go of the file.
    dialogs.ExpectMessage(MessageId::ConfirmResetScript, QMessageBox::Question);
    Button("data_clear").trigger();
    EXPECT_EQ(Script(), defaultScript);
    EXPECT_EQ(pane.windowTitle(), "ｽｸﾘﾌﾟﾄ1");
}

TEST_F(ScriptPane, AsksAboutTheFirstDroppedFileAndKeepsItsTextWhenThatCannotBeRead) {
    // The %s in the name would spoil the question if the path were used as part of a format.
    const Path first = folder.Write("100%s.lua", "first");
    ExpectDropQuestion(first, QMessageBox::Cancel);
    ASSERT_TRUE(DropFiles(*editor.viewport(), {first}));
    EXPECT_EQ(Script(), defaultScript);
    EXPECT_EQ(pane.windowTitle(), "ｽｸﾘﾌﾟﾄ1");

    ExpectDropQuestion(first, QMessageBox::Ok);
    ASSERT_TRUE(DropFiles(*editor.viewport(), {first, folder.Write("b.lua", "second")}));
    EXPECT_EQ(Script(), "first\r\n");

    // Two dialogs follow one another: the question comes before the file is opened, so a missing
    // file is noticed only after the answer. The old text stays, but the caption already names the
    // new file.
    ExpectDropQuestion(folder / "gone.lua", QMessageBox::Ok);
    dialogs.ExpectMessage(MessageId::FileReadFailed, QMessageBox::Critical);
    ASSERT_TRUE(DropFiles(pane, {folder / "gone.lua"}));
    EXPECT_EQ(Script(), "first\r\n");
    EXPECT_EQ(pane.windowTitle(), "ｽｸﾘﾌﾟﾄ1 - " + PathText(folder / "gone.lua"));
}

TEST(ScriptKeywords, AreLuasWordsTheBuiltInFunctionsAndThoseOfTheModules) {
    const TempFolder folder;
    std::filesystem::copy(GetModuleDir() / "probe_module.so", folder.Root());
    // The modules are looked for in the current directory, so the probe is copied to a folder of
    // its own first. They must be loaded before the keywords are filled in from them.
    const CurrentDirectory current(folder.Root());
    CLuaModuleList modules;
    modules.LoadAll();

    CLuaColorizer colorizer;
    FillScriptKeywords(colorizer, modules);
    // One word from each of the three groups, which differ in colour; front() is the colour of the
    // first character.
    EXPECT_EQ(colorizer.ColorLine("elseif").front(), CLuaColorizer::kKeyword1Color);
    EXPECT_EQ(colorizer.ColorLine("TableCat").front(), CLuaColorizer::kKeyword2Color);
    EXPECT_EQ(colorizer.ColorLine("Twice").front(), CLuaColorizer::kKeyword3Color);
}

}  // namespace
}  // namespace kestrune::test
