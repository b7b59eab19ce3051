#pragma once

#include "app/other_settings.h"
#include "app/settings_frame/settings_page.h"
#include "editors/controls/field_bindings.h"

namespace kestrune {

/// The size of the tool bar, the tray icon and the effect with which menus open.
class CSystemPage : public CSettingsPage<COtherSettings> {
public:
    CSystemPage();

    void LoadSettings(const COtherSettings& record) override;
    void SaveSettings(COtherSettings& record) const override;

private:
    FieldBindings<COtherSettings> fields_;
    QComboBox* menuAnimation_;
};

}  // namespace kestrune
