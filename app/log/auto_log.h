#pragma once

#include <sys/stat.h>

#include "app/other_settings.h"
#include "engine/log/log_entry.h"

namespace kestrune {

/// Appends entries to the log file of their hour or their ten minutes, and keeps that file readable: through a full
/// disk, after a run that was killed in the middle of a write, and while another instance appends to it too.
/// Only the window's thread uses it.
class AutoLog {
public:
    /// The settings are read anew for every entry.
    explicit AutoLog(const COtherSettings& settings) : settings_(settings) {}

    /// No file stays open, and no failure is reported. A file that is not a log file is left alone.
    void Append(const CLogEntry& entry);

private:
    /// Where the records of a file were last seen to end.
    struct KnownEnd {
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Offset = 0;
    };

    /// Empty when the settings ask for no automatic log.
    std::string PathFor(const LocalTime& time) const;

    bool Lock(const Descriptor& file);

    /// The size of the file without a last record that was only partly written.
    off_t SoundSize(const Descriptor& file, const struct stat& status) const;

    const COtherSettings& settings_;
    KnownEnd known_;
    bool lockIsStuck_ = false;
};

}  // namespace kestrune
