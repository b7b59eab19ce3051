#pragma once

#include <QSettings>

#include "platform/os/files.h"

namespace kestrune {

/// One group of the user's INI file, to read and write with the calls of `QSettings`. Changes reach the file when the
/// object goes away; a write that fails is not reported.
class SettingsFile : public QSettings {
public:
    enum class Group {
        Common,  ///< `COtherSettings`
        Layout,  ///< The main window's place and panes.
    };

    explicit SettingsFile(Group group);

    static Path Location();
};

}  // namespace kestrune
