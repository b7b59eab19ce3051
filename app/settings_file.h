#pragma once

#include <QSettings>
#include <QTemporaryDir>

#include "platform/os/files.h"

namespace kestrune {

/// A private copy of the user's INI file. Qt's own file access would wait for a writer when the file is a pipe, and
/// would replace the device that a link points to; so Qt works on the copy, and only the bytes go between it and the
/// user's file.
class SettingsCopy {
protected:
    /// Only a regular file is copied; anything else counts as missing.
    explicit SettingsCopy(const Path& original);

    /// The copy goes back through the careful writer, and only when it has changed: a link is written through, and
    /// what is not a regular file is written to, never replaced.
    void WriteBack() const;

    QString CopyPath() const;

private:
    Path original_;
    QTemporaryDir folder_;
    Bytes content_;
    bool mayWriteBack_ = false;
};

/// One group of the user's INI file, to read and write with the calls of `QSettings`. Changes reach the file when the
/// object goes away; a write that fails is not reported.
class SettingsFile : private SettingsCopy, public QSettings {
public:
    enum class Group {
        Common,  ///< `COtherSettings`
        Layout,  ///< The main window's place and panes.
    };

    explicit SettingsFile(Group group);
    ~SettingsFile() override;

    static Path Location();
};

}  // namespace kestrune
