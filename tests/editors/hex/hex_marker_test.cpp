#include "editors/hex/hex_marker.h"

#include <QLineEdit>
#include <QPushButton>

#include "editors/hex/hex_edit.h"
#include "editors/hex/marker_dlg.h"
#include "editors/hex/marker_info_dlg.h"
#include "platform/ui/report_list.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using namespace std::string_literals;

const HexMarker kMarker{2, 258, 0x0000FF, 0xCCCCEE, "hi"};
const std::string kRecord = "\x17\0\0\0\x02\0\0\0\x02\x01\0\0\xFF\0\0\0\xEE\xCC\xCC\0hi\0"s;

TEST(HexMarker, TheWalkKeepsWhatComesBeforeADamagedRecord) {
    EXPECT_EQ(AsText(SerializeMarkers({kMarker, kMarker})), kRecord + kRecord);

    const std::pair<std::string, std::optional<MarkerList>> cases[] = {
        {"KRA", std::nullopt},
        {"MARK" + kRecord, std::nullopt},
        {"KRAM", MarkerList{}},
        {"KRAM" + kRecord + kRecord, MarkerList{kMarker, kMarker}},
        {"KRAM" + kRecord + kRecord.substr(0, 22), MarkerList{kMarker}},
        {"KRAM" + kRecord + "\x14" + kRecord.substr(1) + kRecord, MarkerList{kMarker}},
        {"KRAM" + kRecord + "\xFF\xFF\xFF\xFF" + kRecord, MarkerList{kMarker}},
        {"KRAM\x16" + kRecord.substr(1, 21) + kRecord, MarkerList{kMarker, kMarker}},
    };
    for (const auto& [file, markers] : cases) {
        EXPECT_EQ(ParseMarkerFile(AsBytes(file)), markers) << testing::PrintToString(file);
    }
}

TEST(HexMarker, OverlapHoldsAtTheEdgesAndAtThe32BitLimits) {
    const std::pair<HexMarker, bool> cases[] = {
        {{8, 3}, true},   {{8, 2}, false},          {{14, 7}, true},
        {{15, 6}, false}, {{11, 2}, true},          {{5, INT32_MAX}, true},
        {{-5, 16}, true}, {{INT32_MIN, -1}, false}, {{INT32_MAX, INT32_MAX}, false},
    };
    for (const auto& [marker, overlaps] : cases) {
        EXPECT_EQ(marker.Overlaps({10, 15}), overlaps) << marker.Start << '+' << marker.Length;
    }
}

class MarkerInfo : public testing::Test {
protected:
    MarkerInfo() {
        for (const char* comment : {"a", "b", "c"}) {
            editor.AddMarker({0, 1, static_cast<ColorRef>(comment[0]), 0, comment});
        }
        dialog = new CMarkerInfoDlg(editor);
    }

    ReportList& List() { return Find<ReportList>(*dialog, "markers"); }

    /// The comments in the list with a star on the selected one, then the buttons that are enabled.
    QString State() {
        QStringList state;
        for (int row = 0; row < List().RowCount(); ++row) {
            state << List().Row(row)[2] + (row == List().SelectedRow() ? "*" : "");
        }
        for (const char* name : {"edit", "delete", "up", "down", "delete_all", "read", "save"}) {
            if (Find<QPushButton>(*dialog, name).isEnabled()) {
                state << name;
            }
        }
        return state.join(' ');
    }

    CHexEdit editor;
    CMarkerInfoDlg* dialog;
    DialogScript user;
    TempFolder folder;
};

TEST_F(MarkerInfo, WorksOnACopyUntilOk) {
    EXPECT_EQ(State(), "a b c delete_all read save");
    List().selectRow(2);
    EXPECT_EQ(State(), "a b c* edit delete up delete_all read save");
    Click(*dialog, "up");
    Click(*dialog, "up");
    EXPECT_EQ(State(), "c* a b edit delete down delete_all read save");

    user.Expect<CMarkerDlg>([](CMarkerDlg& edit) {
        Find<QLineEdit>(edit, "comment").insert("C");
        edit.accept();
    });
    Click(*dialog, "edit");
    Click(*dialog, "down");
    List().selectRow(2);
    user.ExpectMessage("b\n\nを削除します。\nよろしいですか？", QMessageBox::Question);
    Click(*dialog, "delete");
    EXPECT_EQ(State(), "a C* edit delete up delete_all read save");
    EXPECT_EQ(editor.Markers().size(), 3U);

    Click(*dialog, "ok");
    EXPECT_EQ(editor.Markers(), (MarkerList{{0, 1, 'a', 0, "a"}, {0, 1, 'c', 0, "C"}}));
}

TEST_F(MarkerInfo, ReadsBackWhatItSaved) {
    user.ExpectFileChoice(folder / "saved");
    Click(*dialog, "save");
    EXPECT_EQ(folder.Read("saved.mrk"), "KRAM" + std::string(AsText(SerializeMarkers(editor.Markers()))));

    List().selectRow(2);
    user.ExpectMessage(MessageId::ConfirmDeleteRegistered, QMessageBox::Question);
    Click(*dialog, "delete_all");
    EXPECT_EQ(State(), "read");

    user.ExpectFileChoice(folder / "saved.mrk");
    Click(*dialog, "read");
    EXPECT_EQ(State(), "a b c delete_all read save");
}

TEST_F(MarkerInfo, AFailedSaveLosesNothing) {
    user.ExpectFileChoice(folder.Write("foreign.mrk", "not markers"));
    user.Expect<QMessageBox>([](QMessageBox& overwrite) { overwrite.button(QMessageBox::Yes)->click(); });
    user.ExpectMessage(MessageId::FileSaveFailed, QMessageBox::Critical);
    {
        const FullDisk disk(8);
        Click(*dialog, "save");
    }
    EXPECT_EQ(State(), "a b c delete_all read save");
    Click(*dialog, "ok");

    EXPECT_EQ(folder.Read("foreign.mrk"), "not markers");
    EXPECT_EQ(editor.Markers().size(), 3U);
}

TEST_F(MarkerInfo, AFailedReadEmptiesTheListSoThatOkRemovesTheMarkers) {
    const Path foreignFiles[] = {folder.Write("magic.mrk", "KRAX" + kRecord), folder.Write("short.mrk", "KRA")};
    user.ExpectFileChoice(folder / "saved");
    Click(*dialog, "save");
    for (const Path& foreign : foreignFiles) {
        user.ExpectFileChoice(folder / "saved.mrk");
        Click(*dialog, "read");
        List().selectRow(1);
        EXPECT_EQ(State(), "a b* c edit delete up down delete_all read save");

        user.ExpectFileChoice(foreign);
        user.ExpectMessage(MessageId::FileReadFailed, QMessageBox::Critical);
        Click(*dialog, "read");
        EXPECT_EQ(State(), "read") << foreign;
    }
    Click(*dialog, "ok");
    EXPECT_TRUE(editor.Markers().empty());
}

}  // namespace
}  // namespace kestrune::test
