#include "app/log/auto_log.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fmt/printf.h>

#include "app/log/log_file.h"
#include "platform/os/byte_reader.h"

namespace kestrune {
namespace {

constexpr off_t kFirstRecord = kLogFileHeader.size();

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

/// Follows the records from the one at `offset` on, and tells where the first one begins that the end of the file
/// cuts short; `size` when there is none. Any other damage is not of our making, and nothing is cut for it.
off_t FindTornRecord(const Descriptor& file, off_t offset, off_t size) {
    std::array<std::uint8_t, 16 * 1024> buffer;
    ByteReader block({});
    while (size - offset >= static_cast<off_t>(kRecordLengthSize)) {
        if (block.Remaining() < kRecordLengthSize) {
            block = ByteReader(ReadAt(file, offset, buffer));
        }
        const auto length = block.Take<std::uint32_t>();
        if (length < CLogEntry::kHeadSize) {
            return size;
        }
        const off_t next = offset + static_cast<off_t>(kRecordLengthSize + length);
        if (next > size) {
            break;
        }
        block.Skip(length);
        offset = next;
    }
    return offset;
}

}  // namespace

void AutoLog::Append(const CLogEntry& entry) {
    constexpr mode_t kMode = 0666;
    const std::string path = PathFor(entry.Time);
    if (path.empty()) {
        return;
    }
    const Descriptor file(open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kMode));
    if (!file) {
        return;
    }
    const bool locked = Lock(file);
    struct stat status {};
    if (fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode) || !BeginsAsLogFile(file, status.st_size)) {
        return;
    }

    // Without the lock, what looks torn may be a record that someone else is still writing.
    const off_t start = status.st_size < kFirstRecord ? 0 : locked ? SoundSize(file, status) : status.st_size;
    if (start != status.st_size && ftruncate(file.Number(), start) != 0) {
        return;
    }

    Bytes bytes = LogRecord(entry);
    if (start == 0) {
        bytes.insert(bytes.begin(), kLogFileHeader.begin(), kLogFileHeader.end());
    }
    if (WriteAll(file, bytes)) {
        known_ = {status.st_dev, status.st_ino, start + std::ssize(bytes)};
    } else if (start == 0) {
        unlink(path.c_str());
    } else if (ftruncate(file.Number(), start) == 0) {
        known_ = {status.st_dev, status.st_ino, start};
    }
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

bool AutoLog::Lock(const Descriptor& file) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;

    // A holder that has been suspended must not hold up the window and the ports: it is waited for once, briefly.
    const auto deadline = Clock::now() + (lockIsStuck_ ? 0ms : 100ms);
    while (flock(file.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (Clock::now() >= deadline) {
            lockIsStuck_ = true;
            return false;
        }
        std::this_thread::sleep_for(20us);
    }
    lockIsStuck_ = false;
    return true;
}

off_t AutoLog::SoundSize(const Descriptor& file, const struct stat& status) const {
    const off_t size = status.st_size;
    const bool seenBefore = status.st_dev == known_.Device && status.st_ino == known_.Inode && size >= known_.Offset;
    const off_t from = seenBefore ? known_.Offset : kFirstRecord;

    // Going through gigabytes would freeze the window, and the system breaks a write off only between two sectors.
    constexpr off_t kQuicklyRead = 64 << 20;
    constexpr off_t kSector = 512;
    if (size - from > kQuicklyRead && size % kSector != 0) {
        return size;
    }
    const off_t sound = FindTornRecord(file, from, size);

    // The file may have been written anew since we saw it, so nothing is cut on the word of our memory alone.
    return sound == size || from == kFirstRecord ? sound : FindTornRecord(file, kFirstRecord, size);
}

}  // namespace kestrune
