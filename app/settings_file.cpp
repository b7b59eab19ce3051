#include "app/settings_file.h"

#include <QStandardPaths>

#include "app/program_info.h"
#include "platform/ui/conversions.h"

namespace kestrune {

SettingsFile::SettingsFile(Group group) : QSettings(PathText(Location()), IniFormat) {
    beginGroup(group == Group::Common ? "CMN" : "ProfUIS227");
}

Path SettingsFile::Location() {
    const Path folder = ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folder / "fenwold" / (ApplicationName() + ".conf");
}

}  // namespace kestrune
