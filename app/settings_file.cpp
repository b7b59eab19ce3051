#include "app/settings_file.h"

#include <QStandardPaths>

#include "app/program_info.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr char kCopyName[] = "settings.conf";

}  // namespace

SettingsCopy::SettingsCopy(const Path& original) : original_(original) {
    std::optional<Bytes> content = ReadFileToArray(original);
    // Writing back what is known of a file that cannot be read would lose the rest of it.
    std::error_code unknown;
    mayWriteBack_ = folder_.isValid() && (content || !std::filesystem::is_regular_file(original, unknown));
    content_ = std::move(content).value_or(Bytes());
    if (folder_.isValid() && !content_.empty()) {
        WriteFileSafely(ToPath(CopyPath()), content_);
    }
}

void SettingsCopy::WriteBack() const {
    const std::optional<Bytes> content = ReadFileToArray(ToPath(CopyPath()));
    if (!mayWriteBack_ || !content || *content == content_) {
        return;
    }
    std::error_code unknown;
    std::filesystem::create_directories(original_.parent_path(), unknown);
    WriteFileSafely(original_, *content);
}

QString SettingsCopy::CopyPath() const {
    return folder_.isValid() ? folder_.filePath(kCopyName) : QString();
}

SettingsFile::SettingsFile(Group group) : SettingsCopy(Location()), QSettings(CopyPath(), IniFormat) {
    beginGroup(group == Group::Common ? "CMN" : "ProfUIS227");
}

SettingsFile::~SettingsFile() {
    sync();
    WriteBack();
}

Path SettingsFile::Location() {
    const Path folder = ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folder / "fenwold" / (ApplicationName() + ".conf");
}

}  // namespace kestrune
