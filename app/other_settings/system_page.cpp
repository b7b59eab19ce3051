#include "app/other_settings/system_page.h"

#include <QFormLayout>
#include <QLabel>

#include "editors/controls/form_parts.h"

namespace kestrune {
namespace {

/// The code of an effect is its position.
constexpr const char* MenuAnimationTable[] = {
    "(none)", "Random select", "Roll",    "Slide", "Fade", "Roll and stretch", "Slide and stretch",
    "Noise",  "Boxes",         "Circles", "Holes",
};
static_assert(std::size(MenuAnimationTable) == COtherSettings::kLastMenuAnimation + 1,
              "the stored range of effects is the list's");

}  // namespace

CSystemPage::CSystemPage()
    : menuAnimation_(NewDropDown("menuAnimation", {std::begin(MenuAnimationTable), std::end(MenuAnimationTable)})) {
    QComboBox* toolBarSize = NewDropDown("toolBarSize", {"大きいサイズ", "小さいサイズ"});
    QComboBox* trayMode =
        NewDropDown("trayMode", {"表示しない", "表示する(ﾀｽｸﾊﾞｰ表示)", "表示する(ｱｲｺﾝ時ﾀｽｸﾊﾞｰ非表示)"});
    menuAnimation_->setMaxVisibleItems(menuAnimation_->count());
    for (QComboBox* list : {toolBarSize, menuAnimation_}) {
        list->setMinimumWidth(trayMode->sizeHint().width());
    }

    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(NewLabel("ﾂｰﾙﾊﾞｰのｻｲｽﾞ", toolBarSize),
                 NewRow({Bind(&COtherSettings::ToolBarSize, toolBarSize), new QLabel("※次回起動時から有効")}));
    form->addRow("ﾀｽｸﾄﾚｲ", Bind(&COtherSettings::TrayMode, trayMode));
    form->addRow("ﾒﾆｭｰ効果", Bind(&COtherSettings::MenuAnimation, menuAnimation_));
}

void CSystemPage::LoadSettings(const COtherSettings& record) {
    BoundPage::LoadSettings(record);
    if (menuAnimation_->currentIndex() < 0) {
        menuAnimation_->setCurrentIndex(0);
    }
}

}  // namespace kestrune
