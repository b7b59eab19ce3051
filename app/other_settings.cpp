#include "app/other_settings.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPalette>

#include "app/program_info.h"
#include "app/settings_file.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr char kVersionKey[] = "VER";

void VisitView(const QString& prefix, auto& view, const auto& visit) {
    visit(prefix + "ASCII", view.AsciiShown);
    visit(prefix + "ADDRCK", view.AddressShown);
    visit(prefix + "ADDR", view.AddressWide);
    visit(prefix + "MODE", view.Grouping);
    visit(prefix + "BACK", view.Background);
    visit(prefix + "TEXT", view.Foreground);
    visit(prefix + "FONT", view.FontIndex);
    visit(prefix + "HEAD", view.HeaderShown);
    visit(prefix + "TCODE", view.CharacterCode);
}

/// The one list of what is stored under which name, for reading and for writing.
void VisitStored(auto& settings, const auto& visit) {
    visit("MAXLOG", settings.MaxLog);
    visit("AUTO", settings.AutoLogMode);
    visit("PATH", settings.AutoLogDir);
    visit("FILE", settings.AutoLogPrefix);
    visit("LOGFONT", settings.LogFontIndex);
    VisitView("E", settings.SendView, visit);
    VisitView("D", settings.DetailView, visit);
    VisitView("CM1", settings.CommonView1, visit);
    VisitView("CM2", settings.CommonView2, visit);
    visit("UI", settings.Theme);
    visit("TOOLSIZE", settings.ToolBarSize);
    visit("TASKTRY", settings.TrayMode);
    visit("CONTEXT", settings.MenuAnimation);
}

/// Leaves `field` as it is when `stored` holds nothing of its kind.
template <typename Field>
void Read(const QVariant& stored, Field& field) {
    if constexpr (std::is_scalar_v<Field>) {
        bool isNumber = false;
        const int number = stored.toString().toInt(&isNumber);
        if (isNumber) {
            field = static_cast<Field>(number);
        }
    } else if (stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QByteArray) {
        field = stored.toByteArray().toStdString();
    }
}

template <typename Field>
QVariant Stored(const Field& field) {
    if constexpr (std::is_scalar_v<Field>) {
        return static_cast<int>(field);
    } else {
        // A file name need not be UTF-8, and would not survive as text then.
        const QByteArray bytes = QByteArray::fromStdString(field);
        return bytes.isValidUtf8() ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
    }
}

ColorRef SystemColor(QPalette::ColorRole role) {
    return ToColorRef(QGuiApplication::palette().color(QPalette::Active, role));
}

}  // namespace

COtherSettings::COtherSettings() : AutoLogDir(GetCurrentDirNoSlash()), ProgramVersion(kestrune::ProgramVersion()) {
    for (EditorViewSettings* view : {&SendView, &DetailView, &SpareView1, &SpareView2, &CommonView1, &CommonView2}) {
        view->Background = SystemColor(view == &SendView ? QPalette::ToolTipBase : QPalette::Midlight);
        view->Foreground = SystemColor(QPalette::WindowText);
    }
}

void COtherSettings::LoadRegistry() {
    SetDefault();
    const SettingsFile file(SettingsFile::Group::Common);
    VisitStored(*this, [&](const QString& name, auto& field) { Read(file.value(name), field); });
    MaxLog = std::clamp(MaxLog, kMinLog, kMaxLog);

    std::string storedVersion = ProgramVersion;
    Read(file.value(kVersionKey), storedVersion);
    if (storedVersion != ProgramVersion) {
        SettingsFile(SettingsFile::Group::Layout).remove("");
    }
}

void COtherSettings::SaveRegistry() const {
    SettingsFile file(SettingsFile::Group::Common);
    VisitStored(*this, [&](const QString& name, const auto& field) { file.setValue(name, Stored(field)); });
    file.setValue(kVersionKey, Stored(ProgramVersion));
}

}  // namespace kestrune
