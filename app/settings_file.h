#pragma once

#include <cstdint>

#include <QString>
#include <QVariant>

#include "app/ini_text.h"
#include "platform/os/files.h"

namespace kestrune {

/// One group of the user's INI file, read when the object is made and written, when it has been changed, as it goes
/// away. A change that cannot be saved is counted for the window to tell.
///
/// The file itself is read and written by our own functions: only a regular file is read, so a pipe never holds the
/// program up; a link is written through; a device or a pipe is written to and never replaced; and a file that is
/// replaced keeps its owner, group and mode. Once the file has been there but could not be read, no object writes it
/// again in this run, since what the program holds then are defaults, not the user's settings; only a file that has
/// gone in the meantime is made anew.
class SettingsFile {
public:
    enum class Group {
        Common,  ///< `COtherSettings`
        Layout,  ///< The main window's place and panes.
    };

    explicit SettingsFile(Group group);
    ~SettingsFile();

    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    /// `fallback` when the key is missing.
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    bool contains(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    /// Removes the key and the keys inside it; an empty key empties the group.
    void remove(const QString& key);

    static Path Location();

    /// Counts the changes that could not be saved while the one before them was, or was the first: each of them is
    /// worth a word to the user, the ones after it are not.
    static std::uint64_t FirstSaveFailures();

private:
    QString Key(const QString& key) const;

    QString group_;
    IniText text_;
    IniText read_;  ///< As it was read.
    bool mayWrite_ = false;
};

}  // namespace kestrune
