/*
 * Appends entries to the automatic log and checks the files that result in a temporary folder. The
 * log reads its settings afresh for an entry, so tests switch mode, prefix or folder in between. A
 * further AutoLog on the same settings plays the next run or a second instance, and FullDisk
 * limits the room for as long as it lives. Files are compared entry by entry or, where not a byte
 * may be lost, with the text that the log writer itself produces.
 */
#include "app/log/auto_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "tests/app/log/sample_entries.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

using testing::ElementsAre;

class AutomaticLog : public testing::Test {
protected:
    // The hourly file of the sample entries, whose time lies in hour 14 of 5 March 2024.
    static constexpr const char* kName = "AUTOSAVE2024030514.kvl";

    // The log member already exists when this body runs; the settings reach it because it refers
    // to them and holds no copy.
    AutomaticLog() {
        settings.AutoLogMode = AutoLogMode::Hourly;
        settings.AutoLogDir = folder.Root();
    }

    std::vector<std::string> Logged(const char* name = kName) const { return DataIn(LogFileReader(folder / name)); }

    // Changes the hour and minute of a sample entry; its date stays, so the file names differ only
    // in their last digits.
    void AppendAt(std::uint16_t hour, std::uint16_t minute, std::string_view data) {
        CLogEntry entry = SampleSent(data);
        entry.Time.Hour = hour;
        entry.Time.Minute = minute;
        log.Append(entry);
    }

    TempFolder folder;
    COtherSettings settings;
    AutoLog log{settings};
};

TEST_F(AutomaticLog, TheEntrysOwnTimePicksTheFile) {
    AppendAt(14, 59, "a");
    AppendAt(15, 0, "b");
    // An entry that comes late still goes to the file of its own hour, although the next file has
    // been begun.
    AppendAt(14, 59, "late");
    settings.AutoLogMode = AutoLogMode::TenMinutes;
    // The "%s" must turn up in the file name as it is and not be taken for a format. The time is
    // rounded down to ten minutes: 09:09 gives 0900 and 09:10 gives 0910.
    settings.AutoLogPrefix = "記録%s";
    AppendAt(9, 9, "c");
    AppendAt(9, 10, "d");

    EXPECT_THAT(Logged(), ElementsAre("a", "late"));
    EXPECT_THAT(Logged("AUTOSAVE2024030515.kvl"), ElementsAre("b"));
    EXPECT_THAT(Logged("記録%s202403050900.kvl"), ElementsAre("c"));
    EXPECT_THAT(Logged("記録%s202403050910.kvl"), ElementsAre("d"));
}

TEST_F(AutomaticLog, MakesNothingWithoutAModeOrAFolder) {
    // A mode that stands for no interval, such as 3, must act like None.
    for (const AutoLogMode mode : {AutoLogMode::None, AutoLogMode{3}}) {
        settings.AutoLogMode = mode;
        log.Append(SampleSent("a"));
    }
    settings.AutoLogMode = AutoLogMode::Hourly;
    settings.AutoLogDir = folder / "missing";
    log.Append(SampleSent("a"));
    // A missing folder is not created either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
}

TEST_F(AutomaticLog, LeavesOtherFilesAlone) {
    // Ten bytes and a hundred: foreign content must survive whether the file is short or longer.
    for (const std::string& content : {std::string("dear diary"), std::string(100, 'e')}) {
        folder.Write(kName, content);
        log.Append(SampleSent("a"));
        EXPECT_EQ(folder.Read(kName), content);
    }
}

TEST_F(AutomaticLog, AFullDiskCostsOnlyTheEntriesThatDoNotFit) {
    const auto appendWithRoomFor = [&](rlim_t room) {
        const FullDisk disk(room);
        log.Append(SampleSent("lost"));
    };
    // Ten bytes cannot hold a first entry, so the file begun for it must be gone afterwards.
    appendWithRoomFor(10);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));

    log.Append(SampleSent("a"));
    // The room counts from the start of the file. Thirty bytes beyond its present size let the
    // next record in just partly, and that part must be cut off again so that "b" can follow "a".
    appendWithRoomFor(folder.Read(kName).size() + 30);
    EXPECT_THAT(Logged(), ElementsAre("a"));

    log.Append(SampleSent("b"));
    EXPECT_THAT(Logged(), ElementsAre("a", "b"));
}

TEST_F(AutomaticLog, AFullDiskRemovesNoFileThatItDidNotMake) {
    const Path file = folder.Write(kName, "");
    // Root can give the file to another owner, so a file that was deleted and made anew would
    // betray itself by its owner. Other users set their own ids, which changes nothing.
    const bool mayGiveAway = geteuid() == 0;
    const uid_t owner = mayGiveAway ? 4321 : geteuid();
    ASSERT_EQ(chown(file.c_str(), owner, mayGiveAway ? 4322 : getegid()), 0);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    struct stat before {};
    stat(file.c_str(), &before);
    // Compares inode, owner, group and mode, because a replaced file could well have the same name
    // and content.
    const auto kept = [&] {
        struct stat now {};
        return stat(file.c_str(), &now) == 0 && now.st_ino == before.st_ino && now.st_uid == before.st_uid &&
               now.st_gid == before.st_gid && now.st_mode == before.st_mode;
    };

    {
        const FullDisk disk(10);
        log.Append(SampleSent("lost"));
    }
    EXPECT_TRUE(kept());
    EXPECT_EQ(folder.Read(kName), "");
    EXPECT_TRUE(log.Failing());

    log.Append(SampleSent("a"));
    EXPECT_TRUE(kept());
    EXPECT_THAT(Logged(), ElementsAre("a"));
    EXPECT_FALSE(log.Failing());
    // The first entry written after a failure counts as one recovery.
    EXPECT_EQ(log.Recoveries(), 1U);
}

TEST_F(AutomaticLog, AFullDiskRemovesTheFileThatItMadeThroughALinkAndKeepsTheLink) {
    // The target does not exist yet, so the log creates it through the link. After the failure
    // that target must go, while the link, which the log did not make, stays.
    std::filesystem::create_symlink("elsewhere.kvl", folder / kName);
    {
        const FullDisk disk(10);
        log.Append(SampleSent("lost"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / kName));
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere.kvl"));

    log.Append(SampleSent("a"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / kName));
    EXPECT_THAT(Logged("elsewhere.kvl"), ElementsAre("a"));
}

TEST_F(AutomaticLog, CountsARunOfEntriesThatCouldNotBeWrittenOnceWithTheFileOfItsFirst) {
    const auto appendOnAFullDisk = [&](std::uint16_t hour) {
        const FullDisk disk(10);
        AppendAt(hour, 0, "lost");
    };
    appendOnAFullDisk(14);
    // The second failure in a row neither counts anew nor replaces the file name: the file of hour
    // 14 stays on record.
    appendOnAFullDisk(15);
    EXPECT_EQ(log.FirstFailures(), 1U);
    EXPECT_EQ(log.FirstFailedFile(), (folder / kName).native());

    // A written entry ends the run of failures, so the two that follow form a second run and bring
    // the count to 2.
    AppendAt(14, 0, "a");
    settings.AutoLogDir = folder / "missing";
    AppendAt(14, 0, "b");
    AppendAt(14, 0, "c");
    EXPECT_EQ(log.FirstFailures(), 2U);
    EXPECT_EQ(log.FirstFailedFile(), (folder / "missing" / kName).native());
    EXPECT_THAT(Logged(), ElementsAre("a"));
}

TEST_F(AutomaticLog, TheNextRunMendsAFileWhereverTheLastOneWasKilled) {
    const std::string whole = LogFileOf({SampleSent("a"), SampleSent("b")});
    // The length up to which a cut destroys the first record. From there on "a" is whole, while
    // "b" never is because the loop stops short of the full size.
    const std::size_t firstEnd = LogFileOf({SampleSent("a")}).size();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        folder.Write(kName, whole.substr(0, size));
        // A fresh log knows nothing of the file and has to find the torn end by reading it.
        AutoLog(settings).Append(SampleSent("new"));
        const auto expected = size < firstEnd ? std::vector<std::string>{"new"} : std::vector<std::string>{"a", "new"};
        EXPECT_EQ(Logged(), expected) << size;
    }
}

TEST_F(AutomaticLog, CutsNoRecordForALengthThatIsDamaged) {
    std::vector<CLogEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        entries.push_back(SampleSent("record " + std::to_string(i)));
    }
    const std::string sound = LogFileOf(entries);
    const std::string added(AsText(LogRecord(SampleSent("new"))));
    // The first record, an early one and the last but one, so that sound records always follow the
    // damaged one.
    for (const int record : {0, 3, 998}) {
        // The size of a file with just the earlier records is the offset at which this record
        // begins.
        const std::size_t length = LogFileOf({entries.begin(), entries.begin() + record}).size();
        for (int bit = 0; bit < 32; ++bit) {
            std::string damaged = sound;
            // Flips one bit of the four bytes found there: bit 13 lies in byte 1 and is changed
            // with 1 << 5.
            damaged[length + bit / 8] = static_cast<char>(damaged[length + bit / 8] ^ (1 << (bit % 8)));
            folder.Write(kName, damaged);
            AutoLog(settings).Append(SampleSent("new"));
            // The damage stays as it is and the new record goes behind it. Taking the wrong length
            // for a torn end would have cut sound records. EXPECT_TRUE keeps the long contents out
            // of a failure message.
            EXPECT_TRUE(folder.Read(kName) == damaged + added) << "record " << record << ", bit " << bit;
        }
    }
}

TEST_F(AutomaticLog, CutsNothingFromASoundFileThatHasReplacedItsOwn) {
    log.Append(SampleSent("a"));
    std::vector<CLogEntry> entries;
    // Gives 121 records of 100 to 40060 characters, so a position remembered from the former, much
    // shorter file falls inside some record and must not be taken for the end.
    for (int size = 0; size < 40'000; size += 333) {
        entries.push_back(SampleSent(std::string(size + 100, 'x')));
    }
    folder.Write(kName, LogFileOf(entries));

    entries.push_back(SampleSent("new"));
    log.Append(entries.back());
    EXPECT_TRUE(folder.Read(kName) == LogFileOf(entries));
}

TEST_F(AutomaticLog, HoldsItsFileFromOneEntryToTheNextOnlyUntilItIsClosed) {
    log.Append(SampleSent("a"));
    log.Append(SampleSent("b"));
    EXPECT_TRUE(HoldsFile(folder / kName));
    log.Close();
    EXPECT_FALSE(HoldsFile(folder / kName));

    // Meanwhile another run was killed in the middle of an entry.
    const std::string torn(AsText(LogRecord(SampleSent("torn"))));
    // Leaves a record that lacks its last two bytes. The log must look at the end again when it
    // reopens the file, or "c" would be written behind a torn record.
    std::ofstream(folder / kName, std::ios::app | std::ios::binary) << torn.substr(0, torn.size() - 2);
    log.Append(SampleSent("c"));
    log.Close();
    EXPECT_THAT(Logged(), ElementsAre("a", "b", "c"));
    EXPECT_FALSE(HoldsFile(folder / kName));
}

TEST_F(AutomaticLog, LogsWhileTheProcessHasNoDescriptorLeftAndTheFileIsStillOpen) {
    log.Append(SampleSent("a"));
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    // Lowers just the soft limit; with the hard one unchanged, the process may raise it again
    // below.
    const rlimit tight{64, usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &tight);
    std::vector<Descriptor> hoard;
    // Copies a descriptor until dup() fails, so nothing more can be opened. The next entry can be
    // written only through the file that is still held.
    while (Descriptor copy{dup(STDERR_FILENO)}) {
        hoard.push_back(std::move(copy));
    }
    log.Append(SampleSent("b"));
    // Frees the descriptors first, since reading the file back needs one.
    hoard.clear();
    setrlimit(RLIMIT_NOFILE, &usual);
    EXPECT_THAT(Logged(), ElementsAre("a", "b"));
}

TEST_F(AutomaticLog, BeginsAnewAFileThatHasBeenMovedOrDeleted) {
    log.Append(SampleSent("a"));
    std::filesystem::rename(folder / kName, folder / "moved.kvl");
    // The file still open now bears the other name, so the log must notice that its path no longer
    // leads there. The entry "b" then vanishes with the file that is removed next.
    log.Append(SampleSent("b"));
    std::filesystem::remove(folder / kName);
    log.Append(SampleSent("c"));
    EXPECT_THAT(Logged("moved.kvl"), ElementsAre("a"));
    EXPECT_THAT(Logged(), ElementsAre("c"));
}

TEST_F(AutomaticLog, TwoInstancesShareAFileWithoutLosingAnEntry) {
    constexpr int kEach = 300;
    // Runs once on another thread and once on this one, each time with its own log. The 20000
    // characters per entry make overlapping writes likely, and 1 + 2 * 300 entries must arrive.
    const auto run = [&] {
        AutoLog instance(settings);
        for (int i = 0; i < kEach; ++i) {
            instance.Append(SampleSent(std::string(20'000, 'x')));
        }
    };
    log.Append(SampleSent("first"));
    std::thread other(run);
    run();
    other.join();

    const std::vector<std::string> logged = Logged();
    EXPECT_EQ(logged.size(), 1U + 2 * kEach);
    EXPECT_NE(logged.back(), "damage");
}

TEST_F(AutomaticLog, GoesOnWhileASuspendedInstanceHoldsTheLock) {
    log.Append(SampleSent("a"));
    // flock() belongs to the opening of a file, not to the process, so this lock stands against
    // the log's own descriptor just as one of another process would.
    const Descriptor held(open((folder / kName).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(held.Number(), LOCK_EX), 0);
    // The lock is still held here, so the entry has to be written without it instead of waiting
    // for ever.
    log.Append(SampleSent("b"));
    EXPECT_THAT(Logged(), ElementsAre("a", "b"));
}

}  // namespace
}  // namespace kestrune::test
