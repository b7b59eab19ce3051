/*
 * Checks how log entries are numbered, trimmed, worded and written out. The fixture feeds sample
 * entries to one LogStore, whose flags and limit the tests change as they go. What the store keeps
 * then goes through the log file, CSV and text writers, and the exports are turned from CP932 into
 * UTF-8 before they are compared. The log file reader is also run on damaged and very large input.
 */
#include <gmock/gmock.h>

#include "app/log/log_export.h"
#include "app/log/log_texts.h"
#include "platform/os/cp932.h"
#include "tests/app/log/sample_entries.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

using namespace std::string_literals;
using enum LogEntryKind;
using testing::ElementsAre;

class LogFormats : public testing::Test {
protected:
    std::int32_t& Flags(int port, LogEntryKind kind) { return display.LogShowFlags[port][static_cast<int>(kind)]; }

    /// The third entry is hidden.
    void AddConversation() {
        // Numbers count from 0, so these five entries get 0 to 4 and the exports print them one
        // higher. The hidden one would be 3 there, which is why the expected exports go from 2 to
        // 4.
        Flags(1, Received) = 0;
        store.Add(SampleEntry(Message, "", 0, 7));
        // The s suffix keeps what follows the zero byte; a plain literal would end there when
        // turned into a string_view.
        store.Add(SampleEntry(Message, "a,b\0c"s, 1, 3));
        store.Add(SampleEntry(Received, "hidden", 1));
        // These are 17 bytes, one more than a dump line of 16 holds.
        store.Add(SampleDatagram("0123456789abcde\xFF\n"));
        store.Add(SampleEntry(Sent, "", 1));
    }

    static std::vector<int> Numbers(const LogEntries& entries) {
        std::vector<int> numbers;
        for (const auto& entry : entries) {
            numbers.push_back(entry->Number);
        }
        return numbers;
    }

    TempFolder folder;
    LogDisplaySettings display;
    std::int32_t limit = 1000;
    // Built from the two members above, so it must stay declared after them. Tests change both
    // later and expect the store to follow.
    LogStore store{display, limit};
};

TEST_F(LogFormats, HiddenEntriesCountTowardsTheLimitAndComeBackWithTheirNumbers) {
    limit = 4;
    // The byte count flag without kShowEntry still hides the entry.
    Flags(0, Sent) = kShowByteCount;
    for (const LogEntryKind kind : {Received, Sent, Received, Sent, Received, Sent}) {
        store.Add(SampleEntry(kind, "x"));
    }
    // Six entries at a limit of 4 leave numbers 2 to 5, hidden ones included; the Received entries
    // among them are 2 and 4.
    EXPECT_THAT(Numbers(store.Entries()), ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(Numbers(store.Rows()), ElementsAre(2, 4));

    Flags(0, Sent) = kShowEntry;
    limit = 3;
    // Applies the changed flag and the lower limit to what is still stored. Number 5 comes back
    // into view, and numbering goes on at 6 until Clear.
    store.Rebuild();
    EXPECT_THAT(Numbers(store.Rows()), ElementsAre(3, 4, 5));
    EXPECT_EQ(store.Add(SampleSent("x")).Number, 6);

    store.Clear();
    EXPECT_EQ(store.Add(SampleSent("x")).Number, 0);
}

TEST_F(LogFormats, NumbersStartAgainAfterFourDigitsAndTrimmedEntriesAreFreed) {
    limit = 3;
    store.Add(SampleSent("first"));
    // Holds no ownership, so it expires once the trimmed entry has no other owner.
    const std::weak_ptr first = store.Entries().front();
    // The first entry has number 0, so the loop's 9998th gets 9998 and its last one starts again
    // at 0. Printed one higher, numbers run from 1 to 9999.
    for (int i = 1; i <= 9999; ++i) {
        store.Add(SampleSent("x"));
    }
    EXPECT_THAT(Numbers(store.Rows()), ElementsAre(9997, 9998, 0));
    EXPECT_TRUE(first.expired());
}

TEST_F(LogFormats, TheContentsShowWhatTheFlagsAskFor) {
    // Digests stop after 16 bytes: in the ASCII case KLM is dropped, in the hex case the final @.
    // Bytes outside the printable ASCII range become dots. With all flags on, short data is padded
    // so that the address lines up.
    const struct {
        CLogEntry Entry;
        std::int32_t Flags;
        std::string Text;
    } cases[] = {
        {SampleEntry(Message, ""), kShowEntry, "接続失敗"},
        {SampleEntry(Message, "abc\0def"s), kShowEntry, "接続失敗 (abc)"},
        {SampleSent("ABC"), kShowEntry, "Send"},
        {SampleSent(std::string(12345, 'x')), kShowByteCount, "Send:12345"},
        {SampleSent("\x1F ~\x7F\x80\0abcdefghijKLM"s), kShowAsciiDigest, "Send:[. ~...abcdefghij]"},
        {SampleSent("0123456789:;<=>?@"), kShowHexDigest, "Send:3031 3233 3435 3637 3839 3A3B 3C3D 3E3F "},
        {SampleDatagram("ABC"), LogDisplaySettings::kShowAll,
         "Recv:0003:4142 43                                 :[ABC             ] IP:192.168.0.5 Port:5000"},
    };
    for (const auto& [entry, flags, text] : cases) {
        Flags(0, entry.Kind) = flags;
        EXPECT_EQ(Cp932ToUtf8(LogContentsText(entry, display)), text);
    }
}

TEST_F(LogFormats, ALogFileHoldsEveryEntryAsItWas) {
    AddConversation();
    ASSERT_TRUE(WriteLogFile(folder / "a.kvl", store.Entries()));
    // The header takes 32 bytes, 0x64 and 31 zeros, so the last four bytes compared here open the
    // first record, that of an entry without data.
    EXPECT_EQ(folder.Read("a.kvl").substr(0, 36), "\x64"s + std::string(31, '\0') + "\x38\0\0\0"s);

    LogFileReader reader(folder / "a.kvl");
    // Goes through Entries, not Rows, so the hidden entry must be in the file too.
    for (const auto& entry : store.Entries()) {
        EXPECT_EQ(reader.Next(), *entry);
    }
    // An empty result ends both a sound and a damaged file; Failed tells the two apart.
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Failed());
}

TEST_F(LogFormats, ReadingStopsAtTheFirstDamage) {
    const std::string good = LogFileOf({SampleSent("good")});
    const auto followedBy = [](const CLogEntry& entry) {
        return LogFileOf({SampleSent("good"), entry, SampleSent("never")});
    };
    const std::vector<std::string> nothing, damage = {"damage"}, goodThenDamage = {"good", "damage"};
    // A bare header counts as a sound, empty log, even with other bytes after its first four. An
    // entry with a port or kind out of range ends the reading, so "never" must not turn up
    // although its own record is intact.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {LogFileOf({}), nothing},
        {"\x64\0\0\0"s + std::string(28, 'x'), nothing},
        {"", damage},
        {good.substr(0, 31), damage},
        {"\x65" + good.substr(1), damage},
        {good.substr(0, good.size() - 1), damage},
        {good + "\x38\0\0"s, goodThenDamage},
        {good + "\0\0\0\0"s, goodThenDamage},
        {good + "\x37\0\0\0"s + std::string(55, '\0'), goodThenDamage},
        {good + "\xFF\xFF\xFF\xFF" + std::string(56, '\0'), goodThenDamage},
        {followedBy(SampleEntry(Sent, "", 2)), goodThenDamage},
        {followedBy(SampleEntry(Sent, "", -1)), goodThenDamage},
        {followedBy(SampleEntry(LogEntryKind{3}, "")), goodThenDamage},
        {followedBy(SampleEntry(LogEntryKind{-1}, "")), goodThenDamage},
    };
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(file));
        // The same bytes are read from memory and from disk, and both ways must agree.
        EXPECT_EQ(DataIn(LogFileReader(AsBytes(file))), expected);
        EXPECT_EQ(DataIn(LogFileReader(folder.Write("a.kvl", file))), expected);
    }
    EXPECT_EQ(DataIn(LogFileReader(folder / "missing")), damage);
    EXPECT_EQ(DataIn(LogFileReader(folder.Root())), damage);
}

TEST_F(LogFormats, AFileOfManyGigabytesIsReadAsFarAsItIsSound) {
    const std::string content = LogFileOf({SampleSent("a"), SampleSent("b")});
    const Path path = folder.Write("big.kvl", content);
    // The added bytes read as zeros, so damage follows the two entries. The size is 2^32 plus the
    // header's 32 bytes; cut to 32 bits it would be just 32, and the file would pass for an empty
    // log.
    std::filesystem::resize_file(path, (4ULL << 30) + kLogFileHeader.size());
    EXPECT_THAT(DataIn(LogFileReader(path)), ElementsAre("a", "b", "damage"));
}

TEST_F(LogFormats, TheCsvLeavesOutHiddenEntriesAndSwitchedOffFields) {
    AddConversation();
    Flags(1, Sent) = kShowEntry | kShowByteCount;
    ASSERT_TRUE(WriteCsvExport(folder / "a.csv", store.Entries(), display));
    // Entry 5 has lost its dumps but kept its count of 0. Entry 4 reports all 17 bytes while its
    // dumps show the first 16, and message data ends at its zero byte.
    EXPECT_EQ(
        Cp932ToUtf8(folder.Read("a.csv")),
        "No,処理ポート,サブポート,日付,時刻,ミリ秒,タイプ,内容,内容2,バイト数,ダンプ1(16進),ダンプ2(ASCII),IP,PORT,\r\n"
        "1,1,7,2024/03/05,14:37:09,042,0,接続失敗,\r\n"
        "2,2,3,2024/03/05,14:37:09,042,0,接続失敗,a,b,\r\n"
        "4,1,,2024/03/05,14:37:09,042,2,Recv,,17,3031 3233 3435 3637 3839 6162 6364 65FF ,0123456789abcde.,"
        "192.168.0.5,5000,\r\n"
        "5,2,,2024/03/05,14:37:09,042,1,Send,,0,\r\n");
}

TEST_F(LogFormats, TheTextExportDumpsAllDataWhateverTheDigestFlagsSay) {
    AddConversation();
    Flags(0, Received) = kShowEntry;
    ASSERT_TRUE(WriteTextExport(folder / "a.txt", store.Entries(), display));
    // The 17th byte gets a second dump line at offset 0x10. Entry 1 shows no sub number although
    // it has 7, while port 2 prints even Sub.0.
    EXPECT_EQ(Cp932ToUtf8(folder.Read("a.txt")),
              "No.1\r\n############################## Port.1 ##############################\r\n"
              "2024/03/05 14:37:09.042\r\nﾒｯｾｰｼﾞ\r\n接続失敗\r\n\r\n"
              "No.2\r\n============================== Port.2 Sub.3 ==============================\r\n"
              "2024/03/05 14:37:09.042\r\nﾒｯｾｰｼﾞ\r\n接続失敗\r\na,b\r\n\r\n"
              "No.4\r\n############################## Port.1 ##############################\r\n"
              "2024/03/05 14:37:09.042\r\n受信 17 Byte\r\nInfo=[192.168.0.5] [5000]\r\n"
              "00000000: 3031 3233 3435 3637 3839 6162 6364 65FF  [0123456789abcde.]\r\n"
              "00000010: 0A                                       [.               ]\r\n\r\n"
              "No.5\r\n============================== Port.2 Sub.0 ==============================\r\n"
              "2024/03/05 14:37:09.042\r\n送信 0 Byte\r\n\r\n");
}

TEST_F(LogFormats, AFullDiskFailsEveryWriterAndLeavesTheOldFile) {
    store.Add(SampleSent(std::string(100'000, 'x')));
    const Path path = folder.Write("old", "precious");
    {
        // The block ends the life of this object before the old file is read back.
        const FullDisk disk(150);
        EXPECT_FALSE(WriteLogFile(path, store.Entries()));
        EXPECT_FALSE(WriteCsvExport(path, store.Entries(), display));
        EXPECT_FALSE(WriteTextExport(path, store.Entries(), display));
    }
    EXPECT_EQ(folder.Read("old"), "precious");
}

}  // namespace
}  // namespace kestrune::test
