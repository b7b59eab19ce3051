#include "platform/os/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <mutex>
#include <new>
#include <regex>
#include <set>

#include <fmt/format.h>

namespace kestrune {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr off_t kLargestFile = std::numeric_limits<std::int32_t>::max();

/// The drafts that this process is writing at the moment.
class DraftsInUse {
public:
    /// A name in the same folder as `target`, because a rename cannot cross file systems.
    static Path Take(const Path& target) {
        static std::atomic<unsigned> drafts = 0;
        Path draft = target.parent_path() / fmt::format(".kestrune-{}-{}.tmp", getpid(), ++drafts);
        const std::scoped_lock lock(mutex_);
        paths_.insert(draft);
        return draft;
    }

    static void Give(const Path& draft) {
        const std::scoped_lock lock(mutex_);
        paths_.erase(draft);
    }

    static bool Holds(const Path& draft) {
        const std::scoped_lock lock(mutex_);
        return paths_.contains(draft);
    }

private:
    static inline std::mutex mutex_;
    static inline std::set<Path> paths_;
};

/// The number at the start of `text`, after blanks.
std::optional<std::int64_t> LeadingNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    std::int64_t number = 0;
    if (first == std::string_view::npos ||
        std::from_chars(text.data() + first, text.data() + text.size(), number).ec != std::errc()) {
        return std::nullopt;
    }
    return number;
}

/// When the process began, in seconds since 1970; nothing when the system does not tell.
std::optional<std::int64_t> ProcessStart(pid_t process) {
    const std::optional<Bytes> stat = ReadFileToArray(fmt::format("/proc/{}/stat", process));
    const std::optional<Bytes> system = ReadFileToArray("/proc/stat");
    if (!stat || !system) {
        return std::nullopt;
    }
    // The name in brackets may hold blanks and brackets of its own; the start, in ticks since the boot, is the 20th
    // field after it.
    std::string_view fields = AsText(*stat);
    fields.remove_prefix(std::min(fields.size(), fields.rfind(')') + 1));
    for (int i = 0; i < 19 && !fields.empty(); ++i) {
        fields.remove_prefix(std::min(fields.size(), fields.find(' ', 1)));
    }
    const std::string_view text = AsText(*system);
    const std::size_t boot = text.find("\nbtime ");
    const std::optional<std::int64_t> ticks = LeadingNumber(fields);
    const std::optional<std::int64_t> booted =
        boot == std::string_view::npos ? std::nullopt : LeadingNumber(text.substr(boot + 7));
    if (!ticks || !booted) {
        return std::nullopt;
    }
    return *booted + *ticks / sysconf(_SC_CLK_TCK);
}

/// A draft that a run of the program left behind when it was ended in the middle of a save: no process has its
/// number now, or the one that has began after the draft was last written, or it is this one, which is not writing it.
bool IsLeftBehind(const Path& draft, pid_t maker) {
    if (maker == getpid()) {
        return !DraftsInUse::Holds(draft);
    }
    if (kill(maker, 0) != 0 && errno == ESRCH) {
        return true;
    }
    struct stat status {};
    const std::optional<std::int64_t> start = ProcessStart(maker);
    return start && lstat(draft.c_str(), &status) == 0 && *start > status.st_mtime + 1;
}

void RemoveDraftsLeftIn(const Path& folder) {
    static const std::regex kDraftName(R"(\.kestrune-([0-9]{1,9})-[0-9]+\.tmp)");
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        std::smatch match;
        std::error_code gone;  // in the meantime, which ends nothing but this entry
        if (name.starts_with(".kestrune-") && std::regex_match(name, match, kDraftName) &&
            entry->is_regular_file(gone) && !entry->is_symlink(gone) &&
            IsLeftBehind(entry->path(), std::stoi(match[1]))) {
            unlink(entry->path().c_str());
        }
    }
}

/// Gives the draft the owner, the group and every mode bit of the file that it is to replace, or returns false. The
/// owner comes first, because a change of owner clears the set-user-ID and set-group-ID bits.
bool TakeOver(const Descriptor& draft, const struct stat& old) {
    constexpr mode_t kModeBits = 07777;
    struct stat made {};
    if (fstat(draft.Number(), &made) != 0) {
        return false;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        fchown(draft.Number(), old.st_uid, old.st_gid) != 0) {
        return false;
    }
    // The system may quietly drop a bit that the writer may not set, so the result is looked at.
    return fchmod(draft.Number(), old.st_mode & kModeBits) == 0 && fstat(draft.Number(), &made) == 0 &&
           made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & kModeBits) == (old.st_mode & kModeBits);
}

/// Puts the finished draft's bytes into the file itself. The room is reserved first, so a full disk leaves the file as
/// it was.
bool CopyInPlace(const Descriptor& draft, const Path& target) {
    struct stat made {};
    Descriptor file(open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!file || fstat(draft.Number(), &made) != 0 || lseek(draft.Number(), 0, SEEK_SET) != 0 ||
        (made.st_size > 0 && posix_fallocate(file.Number(), 0, made.st_size) != 0)) {
        return false;
    }
    std::array<std::uint8_t, 65536> buffer{};
    while (true) {
        const std::optional<std::size_t> count = ReadUpTo(draft, buffer);
        if (!count) {
            return false;
        }
        if (*count == 0) {
            break;
        }
        if (!WriteAll(file, ByteView(buffer.data(), *count))) {
            return false;
        }
    }
    return ftruncate(file.Number(), made.st_size) == 0 && fsync(file.Number()) == 0 && file.Close();
}

/// For a file whose owner or group a draft cannot take, or beside which no draft can be made. The content is made in
/// memory, where nobody else can read it and whence nothing is left behind.
bool WriteInPlace(const Path& target, const ContentWriter& writeContent) {
    Descriptor memory(memfd_create("kestrune-draft", MFD_CLOEXEC));
    return memory && writeContent(memory) && CopyInPlace(memory, target);
}

bool WriteToDevice(const Path& path, const ContentWriter& writeContent) {
    Descriptor device(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return device && writeContent(device) && device.Close();
}

}  // namespace

Descriptor OpenRegularFile(const Path& path) {
    // Looked at before it is opened, because merely opening a device can act on it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    return Descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

std::optional<std::size_t> ReadUpTo(const Descriptor& file, std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), &buffer[filled], buffer.size() - filled));
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    return filled;
}

bool WriteAll(const Descriptor& file, ByteView bytes) {
    return WriteAll(file, std::span(&bytes, 1));
}

bool WriteAll(const Descriptor& file, std::span<const ByteView> pieces) {
    constexpr std::size_t kMostAtOnce = 8;
    std::size_t done = 0;  // of the first piece
    while (!pieces.empty()) {
        if (done == pieces.front().size()) {
            pieces = pieces.subspan(1);
            done = 0;
            continue;
        }
        std::array<iovec, kMostAtOnce> vectors{};
        const std::size_t count = std::min(pieces.size(), kMostAtOnce);
        for (std::size_t i = 0; i < count; ++i) {
            const ByteView piece = pieces[i].subspan(i == 0 ? done : 0);
            vectors[i] = {const_cast<std::uint8_t*>(piece.data()), piece.size()};
        }
        const ssize_t written = TEMP_FAILURE_RETRY(writev(file.Number(), vectors.data(), static_cast<int>(count)));
        if (written <= 0) {
            return false;
        }
        for (auto left = static_cast<std::size_t>(written); left > 0;) {
            const std::size_t taken = std::min(left, pieces.front().size() - done);
            done += taken;
            left -= taken;
            if (done == pieces.front().size()) {
                pieces = pieces.subspan(1);
                done = 0;
            }
        }
    }
    return true;
}

std::optional<Bytes> ReadFileToArray(const Path& path) {
    return ReadFileToArray(OpenRegularFile(path));
}

std::optional<Bytes> ReadFileToArray(const Descriptor& file) {
    struct stat status {};
    if (!file || fstat(file.Number(), &status) != 0 || status.st_size > kLargestFile) {
        return std::nullopt;
    }
    try {
        // The size is only where reading begins: the files of the system tell 0, or a page, whatever they hold.
        constexpr std::size_t kReadAhead = 4096;
        Bytes bytes(status.st_size + kReadAhead);
        std::size_t filled = 0;
        while (true) {
            const std::optional<std::size_t> count = ReadUpTo(file, std::span(bytes).subspan(filled));
            if (!count) {
                return std::nullopt;
            }
            filled += *count;
            if (filled < bytes.size()) {
                break;
            }
            if (filled > static_cast<std::size_t>(kLargestFile)) {
                return std::nullopt;
            }
            bytes.resize(std::min(2 * bytes.size(), static_cast<std::size_t>(kLargestFile) + 1));
        }
        bytes.resize(filled);
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool WriteFileSafely(const Path& path, ByteView bytes) {
    return WriteFileSafely(path, [bytes](const Descriptor& file) { return WriteAll(file, bytes); });
}

bool WriteFileSafely(const Path& path, const ContentWriter& writeContent) {
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        // A link that loops, or a folder that may not be searched: there may be a file that a rename would replace.
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return WriteToDevice(path, writeContent);
    }
    // A rename would replace a write-protected file without asking.
    if (exists && access(path.c_str(), W_OK) != 0) {
        return false;
    }

    const Path target = FollowLinks(path);
    RemoveDraftsLeftIn(target.parent_path());
    const Path draftPath = DraftsInUse::Take(target);
    // A draft that is to replace a file is for our eyes only until it has that file's mode.
    Descriptor draft(open(draftPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : kNewFileMode));
    bool replaced = false;
    if (!draft) {
        // A folder where we may not make a file, while we may write the one that is there.
        replaced = exists && WriteInPlace(target, writeContent);
    } else if (exists && !TakeOver(draft, old)) {
        // Someone else's file that we may write: a rename would make it ours, so it is written where it stands.
        draft = Descriptor();
        unlink(draftPath.c_str());
        replaced = WriteInPlace(target, writeContent);
    } else {
        replaced = writeContent(draft) && fsync(draft.Number()) == 0 && draft.Close() &&
                   rename(draftPath.c_str(), target.c_str()) == 0;
        if (!replaced) {
            unlink(draftPath.c_str());
        }
    }
    DraftsInUse::Give(draftPath);
    return replaced;
}

Path FollowLinks(Path path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    for (int links = 0; links < kMostLinks && std::filesystem::is_symlink(path, error); ++links) {
        path = path.parent_path() / std::filesystem::read_symlink(path, error);
    }
    return path;
}

Path GetCurrentDirNoSlash() {
    std::error_code error;
    const Path directory = std::filesystem::current_path(error);
    return directory == "/" ? Path() : directory;
}

Path GetProgramPath(const Path& link) {
    // The system marks a program file that is gone, so that its name would end the settings file's name too.
    constexpr std::string_view kGone = " (deleted)";
    std::error_code error;
    std::string program = std::filesystem::read_symlink(link, error).native();
    if (program.ends_with(kGone) && !std::filesystem::exists(std::filesystem::symlink_status(program, error))) {
        program.resize(program.size() - kGone.size());
    }
    return program;
}

Path GetModuleDir() {
    return GetProgramPath().remove_filename();
}

}  // namespace kestrune
