#include "app/frame/looks.h"

#include <algorithm>

#include <QApplication>
#include <QPalette>

#include "app/frame/frame_style.h"

namespace kestrune {
namespace {

struct Look {
    const char* Style;
    Theme Id;
    QRgb Face;  ///< Windows and buttons.
    QRgb Shadow;
    QRgb Highlight;
};

/// The first is the default.
constexpr Look kLooks[] = {
    {"Fusion", Theme::VisualStudio2005, 0xECEEF1, 0xC3CAD4, 0x2B72C4},
    {"Fusion", Theme::Office2003, 0xD3E3FA, 0x9DBCEA, 0x2A5DB0},
    {"Fusion", Theme::OfficeXp, 0xECE9D8, 0xCBC6AC, 0x316AC5},
    {"Windows", Theme::Office2000, 0xD4D0C8, 0xABA79F, 0x0A246A},
};

constexpr QRgb kToolTipColor = 0xFFFFE1;
constexpr QRgb kDisabledTextColor = 0x767676;

constexpr std::int32_t kNoAnimation = 0;
constexpr std::int32_t kRollingAnimations[] = {2, 3, 5, 6};

QPalette PaletteOf(const Look& look) {
    const QColor face(look.Face);
    QPalette palette(face, face);
    palette.setColor(QPalette::Mid, look.Shadow);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, look.Highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, kToolTipColor);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, kDisabledTextColor);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, kDisabledTextColor);
    }
    return palette;
}

}  // namespace

void ApplyLook(Theme theme) {
    const Look* found = std::ranges::find(kLooks, theme, &Look::Id);
    const Look& look = found == std::end(kLooks) ? kLooks[0] : *found;
    QApplication::setStyle(new FrameStyle(look.Style));
    QApplication::setPalette(PaletteOf(look));
}

void ApplyMenuAnimation(std::int32_t code) {
    const bool animated = code != kNoAnimation;
    const bool rolls = std::ranges::count(kRollingAnimations, code) > 0;
    // Qt fades a menu only while the plain animation is on as well.
    QApplication::setEffectEnabled(Qt::UI_General, animated);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animated);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, animated && !rolls);
}

}  // namespace kestrune
