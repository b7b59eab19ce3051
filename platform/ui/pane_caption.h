#pragma once

#include "platform/ui/conversions.h"

namespace kestrune {

/// The caption of a pane: its title, and after a dash the file or folder that it shows, if any.
inline QString CaptionWithPath(const QString& title, const Path& path) {
    return path.empty() ? title : title + " - " + PathText(path);
}

}  // namespace kestrune
