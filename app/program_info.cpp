#include "app/program_info.h"

#include <QUrl>

#include "platform/os/files.h"
#include "platform/ui/conversions.h"

namespace kestrune {

std::string ApplicationName() {
    return GetProgramPath().stem();
}

std::string ProgramVersion() {
    return KESTRUNE_VERSION;
}

std::string SupportPageAddress() {
    if (!std::string_view(KESTRUNE_SUPPORT_PAGE).empty()) {
        return KESTRUNE_SUPPORT_PAGE;
    }
    return QUrl::fromLocalFile(PathText(GetModuleDir() / "help.html")).toString().toStdString();
}

}  // namespace kestrune
