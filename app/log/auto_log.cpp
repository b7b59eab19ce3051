#include "app/log/auto_log.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fmt/printf.h>

#include "app/log/log_file.h"
#include "platform/os/byte_reader.h"
#include "platform/os/files.h"

namespace kestrune {
namespace {

constexpr off_t kFirstRecord = kLogFileHeader.size();
constexpr std::size_t kRecordStart = kRecordLengthSize + CLogEntry::kHeadSize;

ByteView ReadAt(const Descriptor& file, off_t offset, std::span<std::uint8_t> buffer) {
    const ssize_t count = TEMP_FAILURE_RETRY(pread(file.Number(), buffer.data(), buffer.size(), offset));
    return buffer.first(std::max<ssize_t>(count, 0));
}

/// True as well for a file that ends before its header does, as a new one and an interrupted one do.
bool BeginsAsLogFile(const Descriptor& file, off_t size) {
    std::array<std::uint8_t, kLogFileHeader.size()> buffer{};
    const ByteView header = ReadAt(file, 0, buffer);
    return size < kFirstRecord ? std::ranges::equal(header, ByteView(kLogFileHeader).first(size))
                               : IsLogFileHeader(header);
}

/// True for bytes that may begin a record of a file whose entries are of `hour`: a length that holds a head, and as
/// far as the bytes go, the head of an entry of that hour, for a port and a kind that exist.
bool MayBeginRecord(ByteView bytes, const LocalTime& hour) {
    ByteReader reader(bytes);
    if (reader.Take<std::uint32_t>() < CLogEntry::kHeadSize) {
        return false;
    }
    const std::optional<CLogEntry> head = CLogEntry::FromBytes(reader.TakeRest());
    if (!head) {
        return true;
    }
    const int kind = static_cast<int>(head->Kind);
    const LocalTime& time = head->Time;
    return head->Port >= 0 && head->Port < kPortCount && kind >= 0 && kind < kLogEntryKindCount &&
           time.Year == hour.Year && time.Month == hour.Month && time.Day == hour.Day && time.Hour == hour.Hour;
}

/// True when no record may begin between `from` and the end of the file but at `torn`, the record that the end cuts
/// short. Starting from the record before it, this also finds records that a damaged length has jumped over.
bool OnlyTornRecordFollows(const Descriptor& file, off_t from, off_t torn, off_t size, const LocalTime& hour) {
    constexpr off_t kLongest = 64 << 20;
    if (size - from > kLongest) {
        return false;
    }
    std::array<std::uint8_t, 64 * 1024> buffer;
    for (off_t start = from + 1; start + static_cast<off_t>(kRecordStart) <= size;) {
        const ByteView block = ReadAt(file, start, buffer);
        if (block.size() < kRecordStart) {
            return false;
        }
        const std::size_t positions = block.size() - kRecordStart + 1;
        for (std::size_t i = 0; i < positions; ++i) {
            if (start + static_cast<off_t>(i) != torn && MayBeginRecord(block.subspan(i, kRecordStart), hour)) {
                return false;
            }
        }
        start += static_cast<off_t>(positions);
    }
    return true;
}

/// Follows the records from the one at `offset` on, and tells where the last one begins when the end of the file
/// surely cuts it short; `size` otherwise. Any other damage is not of our making, and nothing is cut for it.
off_t FindTornRecord(const Descriptor& file, off_t offset, off_t size, const LocalTime& hour) {
    std::array<std::uint8_t, 16 * 1024> buffer;
    ByteView block;
    std::optional<off_t> previous;
    while (size - offset >= static_cast<off_t>(kRecordLengthSize)) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(kRecordStart, size - offset));
        if (block.size() < wanted) {
            block = ReadAt(file, offset, buffer);
        }
        if (block.size() < wanted || !MayBeginRecord(block.first(wanted), hour)) {
            return size;
        }
        const std::size_t record = kRecordLengthSize + ByteReader(block).Take<std::uint32_t>();
        if (offset + static_cast<off_t>(record) > size) {
            break;
        }
        block = record < block.size() ? block.subspan(record) : ByteView();
        previous = offset;
        offset += static_cast<off_t>(record);
    }
    return offset == size || OnlyTornRecordFollows(file, previous.value_or(offset), offset, size, hour) ? offset : size;
}

/// Tells in `made` the file that has been made, which only an exclusive creation can tell for sure; nothing when the
/// file was there.
Descriptor OpenOrMake(const std::string& path, std::optional<Path>& made) {
    constexpr int kFlags = O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    constexpr mode_t kMode = 0666;
    made.reset();
    if (Descriptor file(::open(path.c_str(), kFlags)); file || errno != ENOENT) {
        return file;
    }
    // A name that is a link to a file yet to be made makes that file, which is then ours as much as any other.
    const Path target = FollowLinks(path);
    if (Descriptor file(::open(target.c_str(), kFlags | O_CREAT | O_EXCL, kMode)); file || errno != EEXIST) {
        if (file) {
            made = target;
        }
        return file;
    }
    // Another instance has just made it.
    return Descriptor(::open(path.c_str(), kFlags | O_CREAT, kMode));
}

}  // namespace

void AutoLog::Append(const CLogEntry& entry) {
    const std::string path = PathFor(entry.Time);
    if (path.empty()) {
        file_ = Descriptor();
        return;
    }
    bool locked = false;
    struct stat status {};
    const bool written = Open(path, locked, status) && Write(entry, path, locked, status);
    if (locked) {
        flock(file_.Number(), LOCK_UN);
    }
    if (!written && !failing_) {
        ++firstFailures_;
        firstFailedFile_ = path;
    } else if (written && failing_) {
        ++recoveries_;
    }
    failing_ = !written;
}

bool AutoLog::Write(const CLogEntry& entry, const std::string& path, bool locked, const struct stat& status) {
    // As long as nobody else has written to it, the file is what the last entry left.
    const bool asLeft = known_.Names(status) && status.st_size == known_.Offset;
    if (!asLeft && (!S_ISREG(status.st_mode) || !BeginsAsLogFile(file_, status.st_size))) {
        return false;
    }

    // Without the lock, what looks torn may be a record that someone else is still writing.
    const off_t start = status.st_size < kFirstRecord ? 0
                        : locked && !asLeft           ? SoundSize(status, entry.Time)
                                                      : status.st_size;
    if (start != status.st_size && ftruncate(file_.Number(), start) != 0) {
        return false;
    }

    // The data are written from where they are: a copy of a large entry may find no memory.
    Bytes head = LogRecordHead(entry);
    if (start == 0) {
        head.insert(head.begin(), kLogFileHeader.begin(), kLogFileHeader.end());
    }
    // In one call, so that an instance that has not waited for the lock cannot come between head and data.
    const std::array<ByteView, 2> record = {head, entry.Data};
    if (WriteAll(file_, record)) {
        known_ = {{status.st_dev, status.st_ino}, start + std::ssize(head) + std::ssize(entry.Data)};
        made_ = {};
        return true;
    }
    // A file that was there before keeps its name, its owner and its mode, whoever made it and however empty it is.
    struct stat named {};
    if (start == 0 && made_.Names(status) && stat(path.c_str(), &named) == 0 && made_.Names(named) &&
        lstat(madePath_.c_str(), &named) == 0 && made_.Names(named)) {
        unlink(madePath_.c_str());
        made_ = {};
    } else if (ftruncate(file_.Number(), start) == 0) {
        known_ = {{status.st_dev, status.st_ino}, start};
    }
    return false;
}

bool AutoLog::Open(const std::string& path, bool& locked, struct stat& status) {
    // The path is looked at under the lock, so that the size it shows is the one that the entry follows.
    locked = file_ && Lock();
    if (file_ && stat(path.c_str(), &status) == 0 && open_.Names(status)) {
        return true;
    }
    if (locked) {
        flock(file_.Number(), LOCK_UN);
    }
    // Closed first, so that the new file has a descriptor even when the process has no other left.
    file_ = Descriptor();
    std::optional<Path> made;
    file_ = OpenOrMake(path, made);
    locked = file_ && Lock();
    if (!file_ || fstat(file_.Number(), &status) != 0) {
        file_ = Descriptor();  // which ends the lock
        locked = false;
        return false;
    }
    open_ = {status.st_dev, status.st_ino};
    made_ = made ? open_ : FileId();
    madePath_ = made.value_or(Path());
    return true;
}

std::string AutoLog::PathFor(const LocalTime& time) const {
    const AutoLogMode mode = settings_.AutoLogMode;
    if (mode != AutoLogMode::Hourly && mode != AutoLogMode::TenMinutes) {
        return {};
    }
    return fmt::sprintf("%s/%s%04d%02d%02d%02d%s.kvl", settings_.AutoLogDir.native(), settings_.AutoLogPrefix,
                        time.Year, time.Month, time.Day, time.Hour,
                        mode == AutoLogMode::TenMinutes ? std::to_string(time.Minute / 10) + '0' : "");
}

bool AutoLog::Lock() {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;

    // A holder that has been suspended must not hold up the window and the ports: it is waited for once, briefly.
    const auto deadline = Clock::now() + (lockIsStuck_ ? 0ms : 100ms);
    while (flock(file_.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (Clock::now() >= deadline) {
            lockIsStuck_ = true;
            return false;
        }
        std::this_thread::sleep_for(20us);
    }
    lockIsStuck_ = false;
    return true;
}

off_t AutoLog::SoundSize(const struct stat& status, const LocalTime& hour) const {
    const off_t size = status.st_size;
    const bool seenBefore = status.st_dev == known_.Device && status.st_ino == known_.Inode && size >= known_.Offset;
    const off_t from = seenBefore ? known_.Offset : kFirstRecord;

    // Going through gigabytes would freeze the window, and the system breaks a write off only between two sectors.
    constexpr off_t kQuicklyRead = 64 << 20;
    constexpr off_t kSector = 512;
    if (size - from > kQuicklyRead && size % kSector != 0) {
        return size;
    }
    const off_t sound = FindTornRecord(file_, from, size, hour);

    // The file may have been written anew since we saw it, so nothing is cut on the word of our memory alone.
    return sound == size || from == kFirstRecord ? sound : FindTornRecord(file_, kFirstRecord, size, hour);
}

}  // namespace kestrune
