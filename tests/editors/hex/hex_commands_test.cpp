/*
 * Triggers the editor's commands through their actions and checks the bytes, files, messages and
 * dialogs that result. The fixture gives each test a fresh active editor, a dialog script and a
 * temporary folder. What a message box or dialog is to be answered with is handed to the script
 * before the command that opens it, because the command does not return until the dialog is done.
 * Failure tests then check that neither the data in the editor nor the file on disk has suffered.
 */
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "editors/controls/color_button.h"
#include "editors/hex/data_analysis.h"
#include "editors/hex/hex_edit_dump.h"
#include "editors/hex/hex_edit_send.h"
#include "editors/hex/marker_dlg.h"
#include "editors/text/text_input_dlg.h"
#include "platform/ui/conversions.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tight_memory.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using namespace std::string_literals;

/// The context menu by the names of its commands, with '|' for a separator and '-' before what is disabled.
QString MenuOf(CHexEdit& editor) {
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
    QApplication::sendEvent(&editor, &request);
    // Earlier menus may still be among the children, so the last one found is taken as the one
    // just opened.
    QMenu* menu = editor.findChildren<QMenu*>().back();
    QStringList names;
    for (const QAction* action : menu->actions()) {
        names << (action->isSeparator() ? "|" : (action->isEnabled() ? "" : "-") + action->objectName());
    }
    menu->close();
    return names.join(' ');
}

class HexCommands : public testing::Test {
protected:
    HexCommands() { ShowActive(editor); }

    // Triggering a disabled action does nothing, so a command that needs a selection or a file
    // must be given one first.
    void Give(Command command) { editor.Commands().Action(command)->trigger(); }
    std::string Data() const { return std::string(AsText(editor.GetData())); }

    CHexEditSend editor;
    DialogScript user;
    TempFolder folder;
};

TEST_F(HexCommands, TheMenusOfferWhatCanAct) {
    EXPECT_EQ(MenuOf(editor),
              "-undo -redo | -select_all -copy -cut -paste | data_analysis -marker marker_info | "
              "data_clear read_file -save save_as text_input | properties");
    editor.LoadFile(folder.Write("data.bin", "AB"));
    // Cut fills the clipboard for paste, Undo leaves something to redo, and the second SelectAll
    // gives copy, cut and marker their selection.
    Give(Command::SelectAll);
    Give(Command::Cut);
    Give(Command::Undo);
    Give(Command::SelectAll);
    EXPECT_EQ(MenuOf(editor),
              "undo redo | select_all copy cut paste | data_analysis marker marker_info | "
              "data_clear read_file save save_as text_input | properties");

    CHexEditDump dump;
    dump.SetData({1});
    EXPECT_EQ(MenuOf(dump),
              "select_all -copy | data_analysis -marker marker_info | save_as send_to_editor | properties");

    // As the Menu key does.
    for (CHexEdit* owner : {static_cast<CHexEdit*>(&editor), static_cast<CHexEdit*>(&dump)}) {
        QTest::keyClick(owner, Qt::Key_F10, Qt::ShiftModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        // MenuOf depends on this parent, since it looks for the menu among the editor's children.
        EXPECT_EQ(menu->parent(), owner);
        menu->close();
    }
}

TEST_F(HexCommands, TheFileIsReadSavedAndForgotten) {
    user.ExpectFileChoice(folder.Write("データ.bin", "AB"));
    Give(Command::ReadFile);
    // The two digits make the byte 0x43, a C, inserted at the start because reading a file leaves
    // the caret there.
    QTest::keyClicks(&editor, "43");
    Give(Command::Save);
    EXPECT_EQ(folder.Read("データ.bin"), "CAB");

    // The chosen name has no extension; the file must be written as copy.bin, and the caption must
    // show that name too.
    user.ExpectFileChoice(folder / "copy");
    Give(Command::SaveAs);
    EXPECT_EQ(folder.Read("copy.bin"), "CAB");
    EXPECT_EQ(editor.Caption(), "送信ﾃﾞｰﾀｴﾃﾞｨﾀ - " + PathText(folder / "copy.bin"));

    user.ExpectMessage(MessageId::ConfirmClearData, QMessageBox::Question, QMessageBox::Cancel);
    Give(Command::DataClear);
    EXPECT_EQ(Data(), "CAB");

    // Cleared also when the data are empty already and there is only something to redo.
    while (editor.Document().CanUndo()) {
        Give(Command::Undo);
    }
    user.ExpectMessage(MessageId::ConfirmClearData, QMessageBox::Question);
    Give(Command::DataClear);
    // Clearing forgets the file as well as the bytes: the path leaves the caption and Save has no
    // target.
    EXPECT_EQ(editor.Caption(), "送信ﾃﾞｰﾀｴﾃﾞｨﾀ");
    for (const Command command : {Command::Undo, Command::Redo, Command::Save}) {
        EXPECT_FALSE(editor.Commands().Action(command)->isEnabled());
    }
}

TEST_F(HexCommands, AFailedReadOrSaveLosesNothing) {
    editor.LoadFile(folder.Write("data.bin", "old"));
    editor.SetData(CopyBytes("new data"));
    user.ExpectMessage(MessageId::FileSaveFailed, QMessageBox::Critical);
    {
        // The inner block ends the shortage before the file is read back and before the next files
        // are written.
        const FullDisk disk(4);
        Give(Command::Save);
    }
    // A save that emptied the file before writing would fail here.
    EXPECT_EQ(folder.Read("data.bin"), "old");

    // The file is made 2147483648 bytes long, one more than INT32_MAX, without writing its
    // contents. The other paths are a file that is not there, a folder, and a device that never
    // comes to an end.
    std::filesystem::resize_file(folder.Write("huge.bin", ""), std::uintmax_t{1} << 31);
    for (const Path& path : {folder / "missing.bin", folder / "huge.bin", folder.Root(), Path("/dev/zero")}) {
        user.ExpectMessage(MessageId::FileReadFailed, QMessageBox::Critical);
        editor.LoadFile(path);
        EXPECT_EQ(Data(), "new data");
        // The caption takes the new path even though the read failed and the old data stay.
        EXPECT_TRUE(editor.Caption().endsWith(PathText(path)));
    }
}

TEST_F(HexCommands, CommandsThatReadAllTheBytesTellWhenMemoryRunsOut) {
    if (!TightMemory::kWorks) {
        GTEST_SKIP() << "the sanitizers need all the address space";
    }
    // This is 67108864 bytes, and half of that is passed to TightMemory, too little for a second
    // copy of the data.
    constexpr std::size_t kSize = 64 << 20;
    editor.LoadFile(folder.Write("data.bin", "old"));
    editor.SetData(Bytes(kSize, 'a'));
    Give(Command::SelectAll);
    for (const Command command : {Command::Copy, Command::Save, Command::TextInput}) {
        user.ExpectMessage("メモリが不足しています。", QMessageBox::Critical);
        // Declared after the expected message is set up and destroyed at the end of each round, so
        // that only the command itself runs short of memory.
        const TightMemory memory(kSize / 2);
        EXPECT_NO_THROW(Give(command)) << static_cast<int>(command);
    }
    EXPECT_EQ(folder.Read("data.bin"), "old");
    EXPECT_EQ(editor.GetData().size(), kSize);
}

TEST_F(HexCommands, TheDumpSavesTheEntryThatWasShownWhenTheUserAsked) {
    CHexEditDump dump;
    dump.SetData(CopyBytes("asked for"));
    user.ExpectFileChoice(folder / "entry.bin");
    // The timer fires once an event loop runs, which happens while the file dialog is open. The
    // entry is thus replaced between the request and the choice of a name, and the bytes must have
    // been taken before that.
    QTimer::singleShot(0, [&] { dump.SetData(CopyBytes("came later")); });
    dump.Commands().Action(Command::SaveAs)->trigger();
    EXPECT_EQ(folder.Read("entry.bin"), "asked for");
}

TEST_F(HexCommands, MarkerAddsOneOrRemovesThoseInTheSelection) {
    editor.SetData(Bytes(8));
    // The marker added below through the dialog starts from these colours: its result keeps
    // 0x123456 and differs only in the background that the script sets.
    editor.AddMarker({6, 1, 0x123456, 0x654321});
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
    user.Expect<CMarkerDlg>([](CMarkerDlg& dialog) {
        Find<CColorButton>(dialog, "back_color").SetColor(0x00FF00);
        Click(dialog, "ok");
    });
    Give(Command::Marker);
    EXPECT_EQ(editor.Markers().back(), (HexMarker{1, 1, 0x123456, 0x00FF00, "Please Input Comment"}));

    // The data are bytes 0 to 7, so this marker lies just behind them. Selecting everything covers
    // the markers at 6 and 1, hence the 2 in the question, and this one stays.
    editor.AddMarker({8, 1});
    Give(Command::SelectAll);
    user.ExpectMessage("選択したエリアには現在マーカーが\n 2 件設定されています。\n\n削除してよろしいですか？",
                       QMessageBox::Question);
    Give(Command::Marker);
    EXPECT_EQ(editor.Markers(), (MarkerList{{8, 1}}));
}

TEST_F(HexCommands, TextEntryConvertsOnceAndRemembersItsLineEnd) {
    editor.SetData(CopyBytes("あ\n"));
    user.Expect<CTextInputDlg>([](CTextInputDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "ﾃｷｽﾄ入力 - UTF8");
        Find<QPlainTextEdit>(dialog, "text").clear();
        // The choice must outlast a dialog that is closed without sending. In the next one, Return
        // becomes the single byte 0x0A because of it.
        Find<QComboBox>(dialog, "line_end").setCurrentText("LF");
        dialog.close();
    });
    Give(Command::TextInput);
    EXPECT_EQ(Data(), "あ\n");

    user.Expect<CTextInputDlg>([](CTextInputDlg& dialog) {
        auto& text = Find<QPlainTextEdit>(dialog, "text");
        CommitText(text, "ｱ");
        QTest::keyClick(&text, Qt::Key_Return);
        // Escape must not close the dialog, as that would throw away the text typed so far.
        QTest::keyClick(&text, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        Find<QAction>(dialog, "code_euc").trigger();
    });
    Give(Command::TextInput);
    EXPECT_EQ(Data(), "\x8E\xB1\n\xA4\xA2\n");

    // The control byte at offset 10 cannot be shown as text, so address 0000000A is reported in
    // place of a dialog.
    editor.SetData(CopyBytes("0123456789\x01"));
    user.ExpectMessage("文字列の変換に失敗しました。\nアドレス=[0000000A]", QMessageBox::Critical);
    Give(Command::TextInput);
}

TEST_F(HexCommands, TextEntryGivesBackTheBytesThatWereNotEdited) {
    // A byte that stands for no character shows as the braille pattern of its bits; code page 932's user-defined
    // characters are characters.
    const struct {
        TextCode Code;
        // A string with its length, because some of the data contain zero bytes at which a plain
        // literal would end.
        std::string Data;
        // Byte 0x82 shows as U+2800 + 0x82 = U+2882. The pair F9 40 is user-defined: (0xF9 - 0xF0)
        // * 188 = 1692, or 0x69C, which gives U+E69C. In UTF-8, é and the emoji also show byte by
        // byte, although they are well formed.
        QString Shown;
    } cases[] = {
        {TextCode::ShiftJis, "\x82\x41\x42\xEF\xBD\xB1\x43", "⢂AB⣯⢽ｱC"},
        {TextCode::ShiftJis, "\x82\r\n\x85\x7F\xEF\x00\xF9\x40\xF9\xE1\xF0\x40"s, "⢂\n⢅⡿⣯⠀\uE69C\uE73C\uE000"},
        {TextCode::Utf8, "A\xC3(B\xE3\x81x\xED\xA0\x80\xF8\x88\x80\x80\x80\xC0\x00"s, "A⣃(B⣣⢁x⣭⢠⢀⣸⢈⢀⢀⢀⣀⠀"},
        {TextCode::Utf8, "é😀\xEE\x9A\x9C\xEE\x9D\x97あ", "⣃⢩⣰⢟⢘⢀\uE69C\uE757あ"},
    };
    for (const auto& [code, data, shown] : cases) {
        editor.SetViewSettings({.CharCode = code});
        editor.SetData(CopyBytes(data));
        user.Expect<CTextInputDlg>([&shown](CTextInputDlg& dialog) {
            EXPECT_EQ(Find<QPlainTextEdit>(dialog, "text").toPlainText(), shown);
            // The line end in the second case shows as one line break; with this choice it goes
            // back as the two bytes it came from.
            Find<QComboBox>(dialog, "line_end").setCurrentText("CR+LF");
            Find<QAction>(dialog, "send_to_editor").trigger();
        });
        Give(Command::TextInput);
        EXPECT_EQ(Data(), data);
    }

    user.Expect<CTextInputDlg>([](CTextInputDlg& dialog) {
        auto& text = Find<QPlainTextEdit>(dialog, "text");
        text.moveCursor(QTextCursor::End);
        // The same letter fares differently by origin: typed here it becomes "?", while the é that
        // was in the data returns as its own two bytes.
        CommitText(text, "é");
        Find<QAction>(dialog, "send_to_editor").trigger();
    });
    Give(Command::TextInput);
    EXPECT_EQ(Data(), "é😀\xEE\x9A\x9C\xEE\x9D\x97あ?");
}

TEST_F(HexCommands, AnalysisHighlightsTheBytesAtTheCaretWhileItIsOpen) {
    editor.SetData({0, 0xFF, 1, 2});
    QTest::keyClick(&editor, Qt::Key_Right);
    // Samples the top left pixel of the cell of byte 3 in the text column. The caret stands on
    // byte 1, so three bytes are left to analyse: enough for the 2-byte reading, too few for the
    // 4-byte one.
    const auto backgroundOfLastByte = [&] {
        const HexLayout& layout = editor.Layout();
        const QImage picture = editor.viewport()->grab().toImage();
        return ToColorRef(picture.pixelColor(layout.X(layout.ColumnOf(3, HexColumn::Text)), layout.Y(3)));
    };
    user.Expect([&](QDialog& dialog) {
        const QString text = Find<QPlainTextEdit>(dialog, "analysis").toPlainText();
        EXPECT_TRUE(text.contains("2Byte [0xFF01]") && !text.contains("4Byte")) << text.toStdString();
        EXPECT_EQ(backgroundOfLastByte(), 0x8888FFU);
    });
    Give(Command::DataAnalysis);
    EXPECT_EQ(backgroundOfLastByte(), 0xFFFFFFU);

    // Wherever the editor stands, the dialog leaves the analysed bytes in sight.
    editor.SetData(Bytes(64));
    editor.window()->resize(editor.sizeHint());
    const QRect screen = editor.screen()->availableGeometry();
    // One window at the top of the screen and one at the bottom, so no single fixed place for the
    // dialog can satisfy both.
    for (const QPoint corner : {screen.topLeft(), screen.bottomLeft() - QPoint(0, editor.window()->height())}) {
        editor.window()->move(corner);
        QTest::keyClick(&editor, Qt::Key_Down);
        const HexLayout& layout = editor.Layout();
        const ByteIndex caret = editor.Document().Cursor().Caret.Index;
        // Spans eight bytes, the largest size analysed, from the digits of the first to the
        // character of the last. It is one row high, which holds only while caret + 7 stays in the
        // caret's row of 16.
        const QRect bytes(
            editor.viewport()->mapToGlobal(QPoint(layout.X(layout.ColumnOf(caret, HexColumn::Hex)), layout.Y(caret))),
            editor.viewport()->mapToGlobal(
                QPoint(layout.X(layout.ColumnOf(caret + 7, HexColumn::Text)), layout.Y(caret) + layout.Cell().Height)));
        user.Expect([&](QDialog& dialog) {
            EXPECT_FALSE(dialog.frameGeometry().intersects(bytes)) << corner.y();
            EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
        });
        Give(Command::DataAnalysis);
    }
}

TEST(DataAnalysis, ReadsEverySizeInBothOrders) {
    EXPECT_EQ(AnalyzeData(0, {}), "Cursor Position(Dec):0\r\nCursor Position(Hex):00000000\r\n\r\n");
    // Nine bytes are given and the ninth is ignored. C0 00 read with the low byte first is 0x00C0
    // = 192; with the high byte first it is 0xC000 = 49152, or 49152 - 65536 = -16384 when signed.
    // The headings keep the bytes in the order they lie in.
    EXPECT_EQ(AnalyzeData(26, Bytes{0xC0, 0x00, 0x80, 0xBF, 0x00, 0x00, 0xF8, 0x3F, 0x99}),
              "Cursor Position(Dec):26\r\nCursor Position(Hex):0000001A\r\n\r\n"
              "1Byte [0xC0]\r\n"
              "char                :-64\r\n"
              "unsigned char       :192\r\n\r\n"
              "2Byte [0xC000]\r\n"
              "L:short             :192\r\n"
              "L:unsigned short    :192\r\n"
              "B:short             :-16384\r\n"
              "B:unsigned short    :49152\r\n\r\n"
              "4Byte [0xC00080BF]\r\n"
              "L:long              :-1082130240\r\n"
              "L:unsigned long     :3212837056\r\n"
              "L:float             :-1.000023\r\n"
              "B:long              :-1073708865\r\n"
              "B:unsigned long     :3221258431\r\n"
              "B:float             :-2.007858\r\n\r\n"
              "8Byte [0xC00080BF0000F83F]\r\n"
              "L:double            :1.500001\r\n"
              "B:double            :-2.062864\r\n\r\n");
}

}  // namespace
}  // namespace kestrune::test
