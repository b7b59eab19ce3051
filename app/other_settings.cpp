#include "app/other_settings.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QGuiApplication>
#include <QPalette>

#include "app/program_info.h"
#include "app/settings_file.h"
#include "editors/text/text_code.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr char kVersionKey[] = "VER";

/// The numbers that a stored value may hold. Any other takes `Outside` where a number outside has a meaning of its
/// own, and the value's default where it has none.
struct Range {
    std::int32_t First = std::numeric_limits<std::int32_t>::min();
    std::int32_t Last = std::numeric_limits<std::int32_t>::max();
    std::optional<std::int32_t> Outside;
};

template <typename Enumeration>
constexpr Range Between(Enumeration first, Enumeration last) {
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

constexpr Range kAnyNumber;
constexpr Range kColor{0, 0xFFFFFF};

void VisitView(const QString& prefix, auto& view, const auto& visit) {
    visit(prefix + "ASCII", view.AsciiShown, kAnyNumber);
    visit(prefix + "ADDRCK", view.AddressShown, kAnyNumber);
    visit(prefix + "ADDR", view.AddressWide, kAnyNumber);
    visit(prefix + "MODE", view.Grouping, Range{0, 2, 0});  // as any other number, single bytes
    visit(prefix + "BACK", view.Background, kColor);
    visit(prefix + "TEXT", view.Foreground, kColor);
    visit(prefix + "FONT", view.FontIndex, Range{0, 3, 0});  // as any other number, 12 pixels
    visit(prefix + "HEAD", view.HeaderShown, kAnyNumber);
    visit(prefix + "TCODE", view.CharacterCode, Between(TextCode::Ascii, TextCode::Utf8));
}

/// The one list of what is stored under which name, for reading and for writing.
void VisitStored(auto& settings, const auto& visit) {
    visit("MAXLOG", settings.MaxLog, kAnyNumber);  // brought into its range afterwards
    visit("AUTO", settings.AutoLogMode, Between(AutoLogMode::None, AutoLogMode::TenMinutes));
    visit("PATH", settings.AutoLogDir, kAnyNumber);
    visit("FILE", settings.AutoLogPrefix, kAnyNumber);
    visit("LOGFONT", settings.LogFontIndex, Range{0, 3});
    VisitView("E", settings.SendView, visit);
    VisitView("D", settings.DetailView, visit);
    VisitView("CM1", settings.CommonView1, visit);
    VisitView("CM2", settings.CommonView2, visit);
    visit("UI", settings.Theme, Between(Theme::VisualStudio2005, Theme::Office2000));
    visit("TOOLSIZE", settings.ToolBarSize, Between(ToolBarSize::Large, ToolBarSize::Small));
    visit("TASKTRY", settings.TrayMode, Between(TrayMode::None, TrayMode::HideWhenMinimized));
    visit("CONTEXT", settings.MenuAnimation, Range{0, COtherSettings::kLastMenuAnimation});
}

/// Leaves `field` as it is when `stored` holds nothing of its kind, or a number out of `range` that means nothing.
template <typename Field>
void Read(const QVariant& stored, Field& field, const Range& range) {
    if constexpr (std::is_scalar_v<Field>) {
        bool isNumber = false;
        const int number = stored.toString().toInt(&isNumber);
        if (!isNumber) {
            return;
        }
        if (number >= range.First && number <= range.Last) {
            field = static_cast<Field>(number);
        } else if (range.Outside) {
            field = static_cast<Field>(*range.Outside);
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
    VisitStored(*this,
                [&](const QString& name, auto& field, const Range& range) { Read(file.value(name), field, range); });
    MaxLog = std::clamp(MaxLog, kMinLog, kMaxLog);

    std::string storedVersion = ProgramVersion;
    Read(file.value(kVersionKey), storedVersion, kAnyNumber);
    if (storedVersion != ProgramVersion) {
        SettingsFile(SettingsFile::Group::Layout).remove("");
    }
}

void COtherSettings::SaveRegistry() const {
    SettingsFile file(SettingsFile::Group::Common);
    VisitStored(*this,
                [&](const QString& name, const auto& field, const Range&) { file.setValue(name, Stored(field)); });
    file.setValue(kVersionKey, Stored(ProgramVersion));
}

}  // namespace kestrune
