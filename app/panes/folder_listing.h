#pragma once

#include <vector>

#include "platform/os/files.h"

namespace kestrune {

// What the explorer reads from the disk. Nothing but folders is ever opened, and one that cannot be read is empty.

struct FolderEntry {
    Path Name;
    bool IsFolder = false;  ///< Or a link to one.
};

/// Folders and then files, hidden ones included, each in the order of their names without regard to case.
std::vector<FolderEntry> ListFolder(const Path& folder);

/// Whether a folder holds a folder, or a file that is not hidden.
bool HasSubItems(const Path& folder);

}  // namespace kestrune
