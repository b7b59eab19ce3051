#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/conversions.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/fixed_font.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

TEST(FixedFont, AFullWidthCharacterIsTwoCellsAtEverySize) {
    for (int index = 0; index < 4; ++index) {
        const QFontMetrics metrics(FixedFont(FontPointsFromIndex(index)));
        EXPECT_EQ(metrics.horizontalAdvance("0ｱ"), 12 + 2 * index);
        EXPECT_EQ(metrics.horizontalAdvance("漢"), 12 + 2 * index);
    }
}

TEST(TextBoxes, ShowAndGiveBackCrLfLines) {
    EXPECT_EQ(ToTextBox("\x82\xA0\r\nb\r\r\nc"), "あ\nb\nc");
    EXPECT_EQ(FromTextBox("あ\n한"), "\x82\xA0\r\n?");
}

TEST(Clipboard, CarriesAnyBytesAndOffersThemAsText) {
    const Bytes bytes = {0x82, 0xA0, 0x00, 0xFF};
    CopyBytesToClipboard(bytes);
    EXPECT_EQ(ClipboardBytes(), bytes);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "あ");

    QGuiApplication::clipboard()->setText("ｱa");
    EXPECT_EQ(ClipboardBytes(), (Bytes{0xB1, 'a'}));
}

TEST(Clipboard, ABlockThatClaimsTooMuchGivesWhatItHolds) {
    const std::pair<const char*, const char*> cases[] = {{"ffffffff6162", "ab"}, {"010000006162", "a"}, {"0100", ""}};
    for (const auto& [block, pasted] : cases) {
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
    user.ExpectFileChoice(folder / "한글");
    user.Expect<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });

    EXPECT_EQ(ChooseFileToSave(nullptr, {"Lua Script", "lua"}, {}), existing);
}

TEST(FileChoosers, OpeningAddsTheExtensionOnlyToANameThatIsNoFile) {
    const TempFolder folder;
    for (const Path& file : {folder.Write("bare", ""), folder.Write("script.lua", "")}) {
        DialogScript user;
        user.ExpectFileChoice(folder / file.stem());
        EXPECT_EQ(ChooseFileToOpen(nullptr, {"Lua Script", "lua"}, {}), file);
    }
}

TEST(FileDrop, GivesTheFirstFileAndOnlyWhileDropsAreOn) {
    QWidget target;
    std::vector<Path> dropped;
    AcceptDroppedFile(target, [&](const Path& file) { dropped.push_back(file); });
    ShowActive(target);

    EXPECT_TRUE(DropFiles(target, {"/first", "/second"}));
    target.setAcceptDrops(false);
    EXPECT_FALSE(DropFiles(target, {"/third"}));

    EXPECT_EQ(dropped, std::vector<Path>{"/first"});
}

TEST(FileDrop, GivesTheNameAsItsBytes) {
    QWidget target;
    Path dropped;
    AcceptDroppedFile(target, [&](const Path& file) { dropped = file; });
    ShowActive(target);
    for (const char* name : {"/tmp/\x83\x65.bin", "/a b/100%s #1?.bin", "/データ/größe"}) {
        EXPECT_TRUE(DropFiles(target, {name}));
        EXPECT_TRUE(WaitUntil([&] { return dropped == Path(name); })) << name;
    }
}

}  // namespace
}  // namespace kestrune::test
