#pragma once

#include <optional>

#include <QString>

#include "platform/os/files.h"

class QWidget;

namespace kestrune {

/// What a file chooser offers besides all files.
struct FileKind {
    const char* Description;  ///< "Lua Script"
    const char* Extension;    ///< "lua"; added to a name that is typed without one.
};

// Each gives nothing when the user cancels.
std::optional<Path> ChooseFileToOpen(QWidget* parent, const FileKind& kind, const Path& initial);
std::optional<Path> ChooseFileToSave(QWidget* parent, const FileKind& kind, const Path& initial);
std::optional<Path> BrowseForFolder(QWidget* parent, const QString& title, const Path& initial);

}  // namespace kestrune
