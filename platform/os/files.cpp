#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <limits>
#include <new>

#include <fmt/format.h>

namespace kestrune {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr off_t kLargestFile = std::numeric_limits<std::int32_t>::max();

Path FollowLinks(Path path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    for (int links = 0; links < kMostLinks && std::filesystem::is_symlink(path, error); ++links) {
        path = path.parent_path() / std::filesystem::read_symlink(path, error);
    }
    return path;
}

/// A name in the same folder, because a rename cannot cross file systems.
Path DraftPathBeside(const Path& target) {
    static std::atomic<unsigned> drafts = 0;
    return target.parent_path() / fmt::format(".kestrune-{}-{}.tmp", getpid(), ++drafts);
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

/// Puts the finished draft's bytes into the file itself, for a file whose owner or group the draft cannot take. The
/// room is reserved first, so a full disk leaves the file as it was.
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
    const Path draftPath = DraftPathBeside(target);
    Descriptor draft(open(draftPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
    if (!draft) {
        return false;
    }
    if (exists && !TakeOver(draft, old)) {
        // Someone else's file that we may write: a rename would make it ours, so it is written where it stands.
        Descriptor reader(open(draftPath.c_str(), O_RDONLY | O_CLOEXEC));
        const bool written = reader && writeContent(draft) && draft.Close() && CopyInPlace(reader, target);
        unlink(draftPath.c_str());
        return written;
    }
    const bool replaced = writeContent(draft) && fsync(draft.Number()) == 0 && draft.Close() &&
                          rename(draftPath.c_str(), target.c_str()) == 0;
    if (!replaced) {
        unlink(draftPath.c_str());
    }
    return replaced;
}

Path GetCurrentDirNoSlash() {
    std::error_code error;
    const Path directory = std::filesystem::current_path(error);
    return directory == "/" ? Path() : directory;
}

Path GetProgramPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

Path GetModuleDir() {
    return GetProgramPath().remove_filename();
}

}  // namespace kestrune
