#include "app/settings_file.h"

#include <sys/stat.h>

#include <cerrno>

#include <QStandardPaths>

#include "app/program_info.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

/// Set once the file has been there but could not be read, and cleared when it is found missing.
bool unreadSettings = false;

bool saveFailing = false;
std::uint64_t firstSaveFailures = 0;

}  // namespace

SettingsFile::SettingsFile(Group group) : group_(group == Group::Common ? "CMN" : "ProfUIS227") {
    const Path location = Location();
    struct stat status {};
    if (stat(location.c_str(), &status) != 0) {
        // A link that loops, a folder that may not be searched: the file may well hold settings.
        unreadSettings = errno != ENOENT;
    } else if (S_ISREG(status.st_mode)) {
        const std::optional<Bytes> content = ReadFileToArray(location);
        unreadSettings = unreadSettings || !content;
        if (content) {
            read_ = IniText(QByteArrayView(content->data(), std::ssize(*content)));
        }
    } else {
        // A pipe or a device holds no settings to lose; a folder cannot take any.
        unreadSettings = unreadSettings || S_ISDIR(status.st_mode);
    }
    mayWrite_ = !unreadSettings;
    text_ = read_;
}

SettingsFile::~SettingsFile() {
    if (text_ == read_) {
        return;
    }
    // What came from no file is not saved over one that may hold the user's settings, and the user is told.
    bool saved = false;
    if (mayWrite_) {
        const QByteArray text = text_.Text();
        const Path location = Location();
        std::error_code unknown;
        std::filesystem::create_directories(location.parent_path(), unknown);
        saved = WriteFileSafely(location, AsBytes(std::string_view(text.constData(), text.size())));
    }
    if (!saved && !saveFailing) {
        ++firstSaveFailures;
    }
    saveFailing = !saved;
}

QVariant SettingsFile::value(const QString& key, const QVariant& fallback) const {
    return text_.Contains(Key(key)) ? text_.Value(Key(key)) : fallback;
}

bool SettingsFile::contains(const QString& key) const {
    return text_.Contains(Key(key));
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
    text_.SetValue(Key(key), value);
}

void SettingsFile::remove(const QString& key) {
    text_.Remove(key.isEmpty() ? group_ : Key(key));
}

Path SettingsFile::Location() {
    const Path folder = ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folder / "fenwold" / (ApplicationName() + ".conf");
}

std::uint64_t SettingsFile::FirstSaveFailures() {
    return firstSaveFailures;
}

QString SettingsFile::Key(const QString& key) const {
    return group_ + '/' + key;
}

}  // namespace kestrune
