#include "platform/os/files.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>

#include <fmt/format.h>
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

/// Runs `work` in a child process as the user nobody, in the groups given, and tells whether it returned true.
bool AsNobody(const std::vector<gid_t>& groups, const std::function<bool()>& work) {
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        const bool done =
            setgroups(groups.size(), groups.data()) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && work();
        _exit(done ? 0 : 1);
    }
    int status = -1;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> NamesIn(const Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

TEST(Files, AFileThatWeMayWriteIsWrittenWhereItStandsWhenNoDraftCanBeMadeBesideIt) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can be another user here";
    }
    struct Case {
        uid_t Owner;
        mode_t FileMode;
        mode_t FolderMode;
    };
    // Our own file in our own folder that we may not write to; root's file that anyone may write, in root's folder.
    for (const auto [owner, fileMode, folderMode] : {Case{65534, 0644, 0555}, Case{0, 0666, 0755}}) {
        const TempFolder folder;
        ASSERT_EQ(chmod(folder.Root().c_str(), 0755), 0);
        const Path closed = folder / "closed";
        const Path data = folder.Write("closed/data", "old content, longer than the new");
        ASSERT_EQ(chown(data.c_str(), owner, owner), 0);
        ASSERT_EQ(chown(closed.c_str(), owner, owner), 0);
        ASSERT_EQ(chmod(data.c_str(), fileMode), 0);
        ASSERT_EQ(chmod(closed.c_str(), folderMode), 0);
        struct stat before {};
        ASSERT_EQ(stat(data.c_str(), &before), 0);

        EXPECT_TRUE(AsNobody({}, [&] { return WriteFileSafely(data, AsBytes("new")); })) << owner;
        // Too big for the disk, it leaves the file as it was.
        EXPECT_FALSE(AsNobody({}, [&] {
            const FullDisk disk(8);
            return WriteFileSafely(data, AsBytes("much more than there is room for"));
        }));

        EXPECT_EQ(folder.Read("closed/data"), "new");
        struct stat after {};
        ASSERT_EQ(stat(data.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(NamesIn(closed), std::vector<std::string>{"data"});
    }
}

TEST(Files, NoDraftIsEverReadableByMoreThanTheFileItself) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can be another user here";
    }
    const TempFolder folder;
    ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
    const Path ours = folder.Write("ours", "old");
    ASSERT_EQ(chown(ours.c_str(), 65534, 65534), 0);
    // Someone else's, which we may write as one of its group: no draft can take it over.
    const Path theirs = folder.Write("theirs", "old");
    ASSERT_EQ(chown(theirs.c_str(), 4321, 4322), 0);
    for (const Path& file : {ours, theirs}) {
        ASSERT_EQ(chmod(file.c_str(), 0660), 0);
    }

    // While the content is being written, the draft beside the file, if any, holds the file's mode.
    EXPECT_TRUE(AsNobody({4322}, [&] {
        return std::ranges::all_of(std::array{ours, theirs}, [&](const Path& file) {
            return WriteFileSafely(file, [&](const Descriptor& draft) {
                bool private_ = true;
                for (const auto& entry : fs::directory_iterator(folder.Root())) {
                    struct stat status {};
                    private_ =
                        private_ && (entry.path() == ours || entry.path() == theirs ||
                                     (stat(entry.path().c_str(), &status) == 0 && (status.st_mode & 07777) == 0660));
                }
                return private_ && WriteAll(draft, AsBytes("new"));
            });
        });
    }));
    EXPECT_EQ(folder.Read("ours"), "new");
    EXPECT_EQ(folder.Read("theirs"), "new");
    EXPECT_EQ(NamesIn(folder.Root()), (std::vector<std::string>{"ours", "theirs"}));
}

TEST(Files, ASaveRemovesTheDraftsThatAnEarlierRunLeftBeside) {
    const TempFolder folder;
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    waitpid(gone, nullptr, 0);
    const auto draft = [&](pid_t maker, int number) {
        return folder.Write(fmt::format(".kestrune-{}-{}.tmp", maker, number), "half");
    };
    draft(gone, 1);                  // its process has ended
    draft(getpid(), 1000000);        // this process, which is not writing it
    const Path older = draft(1, 2);  // older than the process of that number
    fs::last_write_time(older, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 40));
    // A draft that a running process may be writing, and files that are no drafts of ours.
    draft(1, 1);
    folder.Write(".kestrune-x-1.tmp", "");
    folder.Write("kestrune-1-1.tmp", "");
    fs::create_symlink("data", folder / fmt::format(".kestrune-{}-3.tmp", gone));

    EXPECT_TRUE(WriteFileSafely(folder / "data", AsBytes("new")));
    EXPECT_EQ(NamesIn(folder.Root()),
              (std::vector<std::string>{".kestrune-1-1.tmp", fmt::format(".kestrune-{}-3.tmp", gone),
                                        ".kestrune-x-1.tmp", "data", "kestrune-1-1.tmp"}));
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

TEST(Files, AProgramFileReplacedWhileItRunsKeepsItsName) {
    const TempFolder folder;
    const Path program = folder / "kestrune";
    fs::copy_file("/bin/sleep", program);
    const pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), "kestrune", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    const Path link = fmt::format("/proc/{}/exe", child);
    for (int tries = 0; tries < 500 && fs::read_symlink(link) != program; ++tries) {
        usleep(10'000);  // until the child runs the copy
    }
    fs::copy_file("/bin/sleep", folder / "upgrade");
    fs::rename(folder / "upgrade", program);
    EXPECT_EQ(fs::read_symlink(link), program.string() + " (deleted)");
    EXPECT_EQ(GetProgramPath(link), program);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    // A name of that shape that stands for a file of its own is the name.
    const Path odd = folder.Write("tool (deleted)", "");
    fs::create_symlink(odd, folder / "link");
    EXPECT_EQ(GetProgramPath(folder / "link"), odd);
}

TEST(Files, TheRootDirectoryLosesItsSlash) {
    const CurrentDirectory root("/");
    EXPECT_EQ(GetCurrentDirNoSlash(), "");
}

}  // namespace
}  // namespace kestrune::test
