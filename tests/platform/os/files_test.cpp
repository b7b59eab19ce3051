#include "platform/os/files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(Files, SavingKeepsLinksOwnerGroupAndEveryModeBit) {
    const TempFolder folder;
    const Path data = folder.Write("data", "old");
    // Only the superuser may give a file away; anyone may set the group bit on a file of their own group.
    const bool mayGiveAway = geteuid() == 0;
    const uid_t owner = mayGiveAway ? 4321 : geteuid();
    const gid_t group = mayGiveAway ? 4322 : getegid();
    ASSERT_EQ(chown(data.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(data.c_str(), 02750), 0);
    fs::create_symlink("data", folder / "link");

    EXPECT_TRUE(WriteFileSafely(folder / "link", AsBytes("new")));

    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(folder.Read("data"), "new");
    struct stat status {};
    ASSERT_EQ(stat(data.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 07777, 02750U);
}

TEST(Files, SomeoneElsesFileThatWeMayWriteIsWrittenWhereItStands) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a file of another user here";
    }
    const TempFolder folder;
    const Path data = folder.Write("data", "old content, longer than the new");
    ASSERT_EQ(chown(data.c_str(), 4321, 4322), 0);
    ASSERT_EQ(chmod(data.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);

    // A user who is neither the file's owner nor in its group, and so cannot give a new file either of them.
    const pid_t child = fork();
    if (child == 0) {
        const bool written = setgid(65534) == 0 && setuid(65534) == 0 && WriteFileSafely(data, AsBytes("new"));
        _exit(written ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(folder.Read("data"), "new");
    struct stat file {};
    ASSERT_EQ(stat(data.c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, 4321U);
    EXPECT_EQ(file.st_gid, 4322U);
    EXPECT_EQ(file.st_mode & 07777, 0666U);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), {}), 1);
}

TEST(Files, ALinkThatLoopsIsNotReplaced) {
    const TempFolder folder;
    fs::create_symlink("b", folder / "a");
    fs::create_symlink("a", folder / "b");
    EXPECT_FALSE(WriteFileSafely(folder / "a", AsBytes("new")));
    EXPECT_EQ(fs::read_symlink(folder / "a"), "b");
    EXPECT_EQ(fs::read_symlink(folder / "b"), "a");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), {}), 2);
}

TEST(Files, TheRootDirectoryLosesItsSlash) {
    const CurrentDirectory root("/");
    EXPECT_EQ(GetCurrentDirNoSlash(), "");
}

}  // namespace
}  // namespace kestrune::test
