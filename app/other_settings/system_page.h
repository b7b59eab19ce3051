#pragma once

#include "app/other_settings.h"
#include "app/settings_frame/bound_page.h"

namespace kestrune {

/// The size of the tool bar, the tray icon and the effect with which menus open.
class CSystemPage : public BoundPage<COtherSettings> {
public:
    CSystemPage();

    void LoadSettings(const COtherSettings& record) override;

private:
    QComboBox* menuAnimation_;
};

}  // namespace kestrune
