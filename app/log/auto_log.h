#pragma once

#include <sys/stat.h>

#include "app/other_settings.h"
#include "engine/log/log_entry.h"
#include "platform/os/descriptor.h"

namespace kestrune {

/// Appends entries to the log file of their hour or their ten minutes, and keeps that file readable: through a full
/// disk, after a run that was killed in the middle of a write, and while another instance appends to it too.
/// Only the window's thread uses it.
class AutoLog {
public:
    /// The settings are read anew for every entry.
    explicit AutoLog(const COtherSettings& settings) : settings_(settings) {}

    /// A file that is not a log file is left alone. The file stays open for the next entry, until `Close`.
    void Append(const CLogEntry& entry);

    /// Lets go of the file, which is to be done whenever no entry is waiting: an idle program holds no log file.
    void Close() { file_ = Descriptor(); }

    /// Counts the entries that could not be written while the one before them was, or was the first: each of them
    /// is worth a word to the user, the entries after it are not.
    std::uint64_t FirstFailures() const { return firstFailures_; }

    /// The file of the last entry that `FirstFailures` counted.
    const std::string& FirstFailedFile() const { return firstFailedFile_; }

    /// Counts the entries that were written while the one before them was not.
    std::uint64_t Recoveries() const { return recoveries_; }

    /// True while the last entry that was to be written could not be.
    bool Failing() const { return failing_; }

private:
    struct FileId {
        dev_t Device = 0;
        ino_t Inode = 0;

        bool Names(const struct stat& status) const { return status.st_dev == Device && status.st_ino == Inode; }
    };

    /// Where the records of a file were last seen to end.
    struct KnownEnd : FileId {
        off_t Offset = 0;
    };

    /// Empty when the settings ask for no automatic log.
    std::string PathFor(const LocalTime& time) const;

    /// An open file is kept as long as it is the one at `path`: a file that has been moved or deleted is begun anew.
    /// Locked when `locked` says so, and `status` is then what the file is, seen under the lock.
    bool Open(const std::string& path, bool& locked, struct stat& status);

    bool Lock();

    /// Appends the entry's record to the open file, which has been locked when `locked` says so. Only a file that
    /// is not as it was left is looked at more closely.
    bool Write(const CLogEntry& entry, const std::string& path, bool locked, const struct stat& status);

    /// The size of the file without a last record that was only partly written. `hour` is the time of its entries.
    off_t SoundSize(const struct stat& status, const LocalTime& hour) const;

    const COtherSettings& settings_;
    Descriptor file_;
    FileId open_;
    FileId made_;    ///< The open file while it is one that this object has made and not yet written to.
    Path madePath_;  ///< Its own name, which is not the entry's when that is a link.
    KnownEnd known_;
    bool lockIsStuck_ = false;
    bool failing_ = false;
    std::uint64_t firstFailures_ = 0;
    std::uint64_t recoveries_ = 0;
    std::string firstFailedFile_;
};

}  // namespace kestrune
