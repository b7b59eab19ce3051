#include "platform/os/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

namespace fs = std::filesystem;

TEST(Files, OnlyARegularFileOfHoldableSizeIsRead) {
    const TempFolder folder;
    EXPECT_EQ(ReadFileToArray(folder.Write("data", "abc")), CopyBytes("abc"));
    EXPECT_EQ(ReadFileToArray(folder.Write("empty", "")), Bytes());
    // The system's files claim 0 bytes, or a page, whatever they hold; the map of a test's memory passes a page.
    EXPECT_EQ(ReadFileToArray("/sys/class/net/lo/address"), CopyBytes("00:00:00:00:00:00\n"));
    EXPECT_TRUE(AsText(ReadFileToArray("/proc/self/status").value_or(Bytes())).starts_with("Name:"));
    const Bytes map = ReadFileToArray("/proc/self/maps").value_or(Bytes());
    EXPECT_GT(map.size(), 4096U);
    EXPECT_EQ(map.back(), '\n');

    mkfifo((folder / "pipe").c_str(), 0600);
    fs::resize_file(folder.Write("huge", ""), 1ULL << 31);
    for (const Path& path : {folder / "missing", folder.Root(), Path("/dev/zero"), folder / "pipe", folder / "huge"}) {
        EXPECT_FALSE(ReadFileToArray(path)) << path;
    }
}

TEST(Files, AFailedSaveLeavesTheOldFileAndNothingElse) {
    const TempFolder folder;
    const Path path = folder.Write("data", "old");
    {
        const FullDisk disk(4);
        EXPECT_FALSE(WriteFileSafely(path, AsBytes("too much")));
    }
    EXPECT_EQ(folder.Read("data"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), {}), 1);

    EXPECT_FALSE(WriteFileSafely("/dev/full", AsBytes("x")));
    EXPECT_FALSE(WriteFileSafely(folder / "no/such/folder", AsBytes("x")));
    EXPECT_FALSE(WriteFileSafely(folder.Root(), AsBytes("x")));
}

TEST(Files, SavingKeepsLinksAndPermissions) {
    const TempFolder folder;
    fs::permissions(folder.Write("data", "old"), fs::perms::owner_all);
    fs::create_symlink("data", folder / "link");

    EXPECT_TRUE(WriteFileSafely(folder / "link", AsBytes("new")));

    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(folder.Read("data"), "new");
    EXPECT_EQ(fs::status(folder / "data").permissions(), fs::perms::owner_all);
}

TEST(Files, TheRootDirectoryLosesItsSlash) {
    const CurrentDirectory root("/");
    EXPECT_EQ(GetCurrentDirNoSlash(), "");
}

}  // namespace
}  // namespace kestrune::test
