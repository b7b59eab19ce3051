#include "app/other_settings.h"

#include <limits>
#include <optional>

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include "app/program_info.h"
#include "app/settings_file.h"
#include "editors/text/text_code.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr char kVersionKey[] = "VER";

/// The numbers that a stored value may hold. Any other goes to the nearer end where `ToNearerEnd` says so, takes
/// `Outside` where a number outside has a meaning of its own, and the value's default where it has none.
struct Range {
    std::int32_t First = std::numeric_limits<std::int32_t>::min();
    std::int32_t Last = std::numeric_limits<std::int32_t>::max();
    std::optional<std::int32_t> Outside;
    bool ToNearerEnd = false;
};

template <typename Enumeration>
constexpr Range Between(Enumeration first, Enumeration last) {
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

constexpr Range kAnyNumber;
constexpr Range kColor{0, 0xFFFFFF};
constexpr Range kEntryLimit{COtherSettings::kMinLog, COtherSettings::kMaxLog, std::nullopt, /*ToNearerEnd=*/true};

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
    visit("MAXLOG", settings.MaxLog, kEntryLimit);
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

/// The number that a stored text spells in decimal. One of any length is told apart from a word, and beyond 64 bits
/// it counts as the nearer end of them, so that it still lies on the right side of every range.
std::optional<std::int64_t> DecimalNumber(const QVariant& stored) {
    static const QRegularExpression kDecimal("^[+-]?[0-9]+$");
    const QString text = stored.toString().trimmed();
    if (!kDecimal.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool fits = false;
    const qlonglong number = text.toLongLong(&fits);
    if (fits) {
        return number;
    }
    return text.startsWith('-') ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

/// Leaves `field` as it is when `stored` holds nothing of its kind, or a number out of `range` that means nothing.
template <typename Field>
void Read(const QVariant& stored, Field& field, const Range& range) {
    if constexpr (std::is_scalar_v<Field>) {
        const std::optional<std::int64_t> stated = DecimalNumber(stored);
        if (!stated) {
            return;
        }
        const std::int64_t number = *stated;
        if (number >= range.First && number <= range.Last) {
            field = static_cast<Field>(number);
        } else if (range.ToNearerEnd) {
            field = static_cast<Field>(number < range.First ? range.First : range.Last);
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
