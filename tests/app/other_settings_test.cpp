/*
 * Puts settings files of every sort in place and checks what COtherSettings makes of them and what
 * it writes back. A case either saves an object or plants raw text with LoadFrom, then compares a
 * freshly loaded object or the bytes on disk. The cases share the one path
 * SettingsFile::Location(), so the fixture clears it after each of them. SettingsFile also
 * remembers things from one object to the next, namely that the file could not be read and how
 * many runs of saves have failed. Cases about failures therefore compare the count with a reading
 * taken earlier, not with a fixed number.
 */
#include "app/other_settings.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include <gmock/gmock.h>

#include "app/program_info.h"
#include "app/settings_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

using testing::HasSubstr;

class OtherSettings : public testing::Test {
protected:
    // Some cases leave a pipe or a link here. remove() takes away the link itself and not its
    // target, and a missing file is no error to it.
    ~OtherSettings() override { std::filesystem::remove(SettingsFile::Location()); }

    // Starts from a default object, so whatever the file lacks or spoils shows up as a default.
    static COtherSettings Load() {
        COtherSettings settings;
        settings.LoadRegistry();
        return settings;
    }

    static COtherSettings LoadFrom(const std::string& content) {
        // Once the file is found missing, a case may write it again, whatever an earlier one could not read.
        std::filesystem::remove(SettingsFile::Location());
        // Called only for its side effect of noticing that the file is gone; the result is
        // dropped.
        Load();
        std::filesystem::create_directories(SettingsFile::Location().parent_path());
        EXPECT_TRUE(WriteFileSafely(SettingsFile::Location(), AsBytes(content)));
        return Load();
    }

    // An unreadable file gives empty text, so that a check on the content fails instead of the
    // program. The string is copied while the temporary array still exists.
    static std::string FileContent() {
        return std::string(AsText(ReadFileToArray(SettingsFile::Location()).value_or(Bytes())));
    }
};

TEST_F(OtherSettings, WhatIsSavedComesBackUnderItsStoredName) {
    COtherSettings saved;
    saved.MaxLog = 77;
    saved.AutoLogMode = AutoLogMode::TenMinutes;
    // The text holds what an INI file could trip over: a byte that is no UTF-8, a comma, quotes
    // and, in the prefix below, a leading @ and a trailing blank. The n after \xFC ends the
    // escape, as it is no hex digit.
    saved.AutoLogDir = "/logs/gr\xFCn, \"old\"";
    saved.AutoLogPrefix = "@記録, é ";
    saved.LogFontIndex = 3;
    // Members are given by position. The fourth is written as EMODE=2, and the fifth, 0x010203, as
    // EBACK=66051, which is 1 * 65536 + 2 * 256 + 3. In the detail view below, the sixth gives
    // DTEXT=8 and the eighth DHEAD=0.
    saved.SendView = {false, true, false, 2, 0x010203, 0x040506, 0, true, 4};
    saved.DetailView = {true, false, false, 0, 7, 8, 2, false, 3};
    saved.CommonView1.Grouping = 0;
    saved.CommonView2.CharacterCode = 2;
    saved.Theme = Theme::OfficeXp;
    saved.ToolBarSize = ToolBarSize::Small;
    saved.TrayMode = TrayMode::HideWhenMinimized;
    saved.MenuAnimation = 9;
    // Only the object that is written gets these two changes. The loaded one is compared with
    // saved, which lacks them, so they must not come back from the file.
    COtherSettings withPassingValues = saved;
    withPassingValues.AutoScroll = true;
    withPassingValues.SpareView1.Grouping = 2;

    withPassingValues.SaveRegistry();

    EXPECT_TRUE(Load() == saved);
    // Needs XDG_CONFIG_HOME to be set, since a null pointer can't be made into a path.
    EXPECT_EQ(SettingsFile::Location(), Path(getenv("XDG_CONFIG_HOME")) / "fenwold/app_tests.conf");
    for (const std::string line : {"[CMN]", "MAXLOG=77", "AUTO=2", "LOGFONT=3", "EASCII=0", "EADDRCK=1", "EADDR=0",
                                   "EMODE=2", "EBACK=66051", "DTEXT=8", "DFONT=2", "DHEAD=0", "CM1MODE=0", "CM2TCODE=2",
                                   "UI=32829", "TOOLSIZE=1", "TASKTRY=2", "CONTEXT=9"}) {
        // The line breaks on both sides make a whole line match, so AUTO=2 is not found in
        // AUTO=20. The one put before the content lets the first line of the file match too.
        EXPECT_THAT("\n" + FileContent(), HasSubstr("\n" + line + "\n"));
    }
    EXPECT_THAT(FileContent(), HasSubstr("\nVER=" + ProgramVersion() + "\n"));
}

// The limit runs from 10 to 9999 and is 1000 when the text is no number. Numbers beyond 32 bits
// must go to the nearer end instead of wrapping round: 2147483648 would wrap to a negative number
// and give 10, but 9999 is expected. For 1e3 the result shows only that the leading 1 was not read
// alone, which would give 10.
TEST_F(OtherSettings, TheEntryLimitIsKeptInItsRange) {
    const std::pair<std::string, int> cases[] = {
        {"5", 10},
        {"-1", 10},
        {"20000", 9999},
        {"11", 11},
        {"many", 1000},
        {"2147483648", 9999},
        {"99999999999", 9999},
        {"-2147483649", 10},
        {" +123 ", 123},
        {"99999999999999999999999", 9999},
        {"-99999999999999999999999", 10},
        {"1e3", 1000},
    };
    for (const auto& [stored, loaded] : cases) {
        EXPECT_EQ(LoadFrom("[CMN]\nMAXLOG=" + stored + "\n").MaxLog, loaded) << stored;
    }
}

TEST_F(OtherSettings, ANumberOutOfItsRangeTakesItsDefaultOrWhatItMeans) {
    const COtherSettings defaults;
    // Each stored line is paired with the change it makes to the defaults; an empty function means
    // that the line is ignored. The limits are tried from both sides where there is one:
    // DTEXT=16777215 is 0xFFFFFF and is taken, one more is not.
    const std::pair<std::string, std::function<void(COtherSettings&)>> cases[] = {
        {"AUTO=7", [](auto&) {}},
        {"AUTO=-1", [](auto&) {}},
        {"AUTO=2", [](auto& s) { s.AutoLogMode = AutoLogMode::TenMinutes; }},
        {"LOGFONT=-5", [](auto&) {}},
        {"LOGFONT=4", [](auto&) {}},
        {"LOGFONT=3", [](auto& s) { s.LogFontIndex = 3; }},
        {"TOOLSIZE=9", [](auto&) {}},
        {"TOOLSIZE=1", [](auto& s) { s.ToolBarSize = ToolBarSize::Small; }},
        {"TASKTRY=77", [](auto&) {}},
        {"TASKTRY=2", [](auto& s) { s.TrayMode = TrayMode::HideWhenMinimized; }},
        {"CONTEXT=11", [](auto&) {}},
        {"CONTEXT=10", [](auto& s) { s.MenuAnimation = 10; }},
        {"UI=32826", [](auto&) {}},
        {"UI=32830", [](auto& s) { s.Theme = Theme::Office2000; }},
        {"ETCODE=5", [](auto&) {}},
        {"DTCODE=4", [](auto& s) { s.DetailView.CharacterCode = 4; }},
        {"EBACK=-1", [](auto&) {}},
        {"DTEXT=16777216", [](auto&) {}},
        {"DTEXT=16777215", [](auto& s) { s.DetailView.Foreground = 0xFFFFFF; }},
        // Outside their lists these have a meaning, which the first entry of the list has too.
        {"EMODE=7", [](auto& s) { s.SendView.Grouping = 0; }},
        {"DMODE=2", [](auto& s) { s.DetailView.Grouping = 2; }},
        {"EFONT=-5", [](auto& s) { s.SendView.FontIndex = 0; }},
        {"DFONT=3", [](auto& s) { s.DetailView.FontIndex = 3; }},
        // A flag is on unless it is 0.
        {"EHEAD=0", [](auto& s) { s.SendView.HeaderShown = false; }},
        {"DASCII=-9", [](auto&) {}},
    };
    for (const auto& [line, change] : cases) {
        COtherSettings expected = defaults;
        change(expected);
        // Comparing whole objects also catches a line that changes some other setting.
        EXPECT_TRUE(LoadFrom("[CMN]\n" + line + "\n") == expected) << line;
    }
}

TEST_F(OtherSettings, ADamagedFileGivesTheDefaultsAndIsMendedByTheNextSave) {
    using namespace std::string_literals;
    const TempFolder folder;
    // The default log folder is the current directory, so the case moves to a folder it knows and
    // can compare with below. Being declared after folder, this object ends first.
    const CurrentDirectory inside(folder.Root());

    // The s suffix keeps the full length of the literal; without it the text would end at the zero
    // that is its second byte.
    COtherSettings settings =
        LoadFrom("\xFF\0\x01[[CM\n=\n[CMN]\nno value\nAUTO=\nPATH=a,b\nFILE=@Variant(\\0\\0)\nUI=99999999999\n[x"s);
    EXPECT_TRUE(settings == COtherSettings());
    EXPECT_EQ(settings.AutoLogDir, folder.Root());

    settings.MaxLog = 123;
    settings.SaveRegistry();
    // FileContent() has made its copy before LoadFrom removes the file, so the saved bytes go into
    // a new file and are read from there.
    EXPECT_TRUE(LoadFrom(FileContent()) == settings);
}

TEST_F(OtherSettings, OnlyARegularFileIsReadAndALinkIsWrittenThroughWithoutReplacingWhatItPointsTo) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const Path location = SettingsFile::Location();
    fs::create_directories(location.parent_path());
    // Opening a pipe that has no writer blocks, so a load that tried to read this one would hang
    // the test.
    mkfifo((folder / "pipe").c_str(), 0600);
    // Making a device takes a privilege the test may not have. Without it the pipe fills the place
    // of the device and is tried twice.
    const bool mayMakeDevices = mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    folder.Write("elsewhere/kept.conf", "[CMN]\nMAXLOG=77\n");
    const std::pair<Path, fs::file_type> targets[] = {
        {"pipe", fs::file_type::fifo},
        {mayMakeDevices ? "null" : "pipe", mayMakeDevices ? fs::file_type::character : fs::file_type::fifo},
        {"elsewhere/kept.conf", fs::file_type::regular},
    };
    for (const auto& [target, type] : targets) {
        fs::remove(location);
        fs::create_symlink(folder / target, location);
        COtherSettings settings = Load();
        EXPECT_EQ(settings.MaxLog, type == fs::file_type::regular ? 77 : 1000) << target;

        settings.MaxLog = 55;
        settings.SaveRegistry();
        // A save that renamed a new file onto the location would turn the link into a plain file.
        EXPECT_TRUE(fs::is_symlink(location)) << target;
        // status() follows the link, so this is the type of the target. For the pipe and the
        // device the save must have had no effect, and the next load gives 1000 again.
        EXPECT_EQ(fs::status(folder / target).type(), type) << target;
        EXPECT_EQ(Load().MaxLog, type == fs::file_type::regular ? 55 : 1000) << target;
    }

    // Now the pipe stands at the location itself, with no link between.
    fs::remove(location);
    mkfifo(location.c_str(), 0600);
    Load().SaveRegistry();
    EXPECT_EQ(fs::status(location).type(), fs::file_type::fifo);
}

TEST_F(OtherSettings, TheFileItselfIsReadAndWrittenWhateverTheTemporaryFolderIs) {
    const TempFolder folder;
    // Copied into a string, because setenv may invalidate what getenv returned. An unset variable
    // and an empty one are treated alike when it is put back.
    const std::string previous = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    // A regular file as temporary folder makes it impossible to create anything in there.
    setenv("TMPDIR", folder.Write("not a folder", "").c_str(), 1);
    COtherSettings settings = LoadFrom("[CMN]\nMAXLOG=500\nTOOLSIZE=1\n");
    EXPECT_EQ(settings.MaxLog, 500);
    EXPECT_EQ(settings.ToolBarSize, ToolBarSize::Small);
    settings.MaxLog = 600;
    settings.SaveRegistry();
    EXPECT_EQ(Load().MaxLog, 600);
    // The variable belongs to the whole process, so later cases would see it. Keep to EXPECT
    // above: a failed ASSERT would return before this line.
    previous.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previous.c_str(), 1);
}

TEST_F(OtherSettings, NothingIsWrittenOverAFileThatCouldNotBeReadUntilItHasGone) {
    namespace fs = std::filesystem;
    const Path location = SettingsFile::Location();
    const Path other = location.parent_path() / "loopB";
    fs::create_directories(location.parent_path());
    fs::remove(location);
    // Two links that point at each other give a file that is there but can't be opened, even by
    // the superuser, whom permission bits would not stop.
    fs::create_symlink(other.filename(), location);
    fs::create_symlink(location.filename(), other);

    COtherSettings settings = Load();
    EXPECT_EQ(settings.MaxLog, 1000);
    settings.MaxLog = 55;
    const std::uint64_t failures = SettingsFile::FirstSaveFailures();
    settings.SaveRegistry();
    // The refused save counts as a failure, and both links are left as they were.
    EXPECT_EQ(SettingsFile::FirstSaveFailures(), failures + 1);
    EXPECT_EQ(fs::read_symlink(location), other.filename());
    EXPECT_EQ(fs::read_symlink(other), location.filename());

    // What the program holds came from no file, so the file that can be read by now is not written either.
    fs::remove(location);
    fs::remove(other);
    const std::string kept = "[CMN]\nMAXLOG=500\n";
    // The location was empty for a moment, but no load or save took place then, so the program has
    // not noticed and still refuses to write.
    EXPECT_TRUE(WriteFileSafely(location, AsBytes(kept)));
    settings.SaveRegistry();
    EXPECT_EQ(FileContent(), kept);

    fs::remove(location);
    // No load is needed in between: the save itself finds the file gone and may write again.
    settings.SaveRegistry();
    EXPECT_EQ(Load().MaxLog, 55);
}

TEST_F(OtherSettings, SavesThatFailOneAfterAnotherAreCountedOnce) {
    COtherSettings settings = LoadFrom("[CMN]\nMAXLOG=500\n");
    const std::uint64_t failures = SettingsFile::FirstSaveFailures();
    // The disk is full only until the function returns, so the loads and saves between the calls
    // work normally.
    const auto saveOnAFullDisk = [&](std::int32_t maxLog) {
        const FullDisk disk(10);
        settings.MaxLog = maxLog;
        settings.SaveRegistry();
    };
    saveOnAFullDisk(600);
    saveOnAFullDisk(601);
    // 600 and 601 fail in one run and add 1 together. The successful save of 601 below ends the
    // run, so the failure at 602 starts another and makes it 2.
    EXPECT_EQ(SettingsFile::FirstSaveFailures(), failures + 1);
    EXPECT_EQ(Load().MaxLog, 500);

    settings.SaveRegistry();
    EXPECT_EQ(Load().MaxLog, 601);
    settings.SaveRegistry();  // which changes nothing, and so is no save
    saveOnAFullDisk(602);
    EXPECT_EQ(SettingsFile::FirstSaveFailures(), failures + 2);
}

TEST_F(OtherSettings, AWrittenFileKeepsItsOwnerGroupAndModeBits) {
    const Path location = SettingsFile::Location();
    LoadFrom("[CMN]\nMAXLOG=500\n");
    // Only the superuser may give a file away; anyone may set the group bit on a file of their own group.
    const bool mayGiveAway = geteuid() == 0;
    const uid_t owner = mayGiveAway ? 4321 : geteuid();
    const gid_t group = mayGiveAway ? 4322 : getegid();
    // The owner is set before the mode, since chown may clear the set-group-ID bit.
    ASSERT_EQ(chown(location.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(location.c_str(), 02640), 0);

    COtherSettings settings = Load();
    settings.MaxLog = 600;
    settings.SaveRegistry();

    struct stat status {};
    ASSERT_EQ(stat(location.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    // The mask drops the file type and keeps the permissions with the set-ID and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 02640U);
    // Shows that a save took place; a file left alone would pass the checks above as well.
    EXPECT_THAT(FileContent(), HasSubstr("MAXLOG=600"));
}

TEST_F(OtherSettings, OnlyAnotherVersionsLayoutIsDropped) {
    // The second value tells whether the layout group survives. It does when the file names no
    // version or the program's own.
    const std::pair<std::string, bool> cases[] = {
        {"", true}, {"VER=" + ProgramVersion(), true}, {"VER=0.9", false}, {"VER=Nothing", false}};
    for (const auto& [version, kept] : cases) {
        const COtherSettings settings = LoadFrom("[CMN]\nMAXLOG=50\n" + version + "\n[ProfUIS227]\nPanes=1\n");
        EXPECT_EQ(SettingsFile(SettingsFile::Group::Layout).contains("Panes"), kept) << version;
        // The loaded object carries the version of the running program, whatever the file says,
        // and the ordinary settings outlive a dropped layout.
        EXPECT_EQ(settings.ProgramVersion, ProgramVersion());
        EXPECT_EQ(Load().MaxLog, 50);
    }
}

}  // namespace
}  // namespace kestrune::test
