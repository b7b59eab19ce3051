#pragma once

#include "app/other_settings.h"
#include "app/settings_frame/settings_page.h"
#include "editors/controls/field_bindings.h"

class QLineEdit;

namespace kestrune {

/// How many entries the log keeps, its automatic files and its font.
class CLogPage : public CSettingsPage<COtherSettings> {
public:
    CLogPage();

    void LoadSettings(const COtherSettings& record) override;
    void SaveSettings(COtherSettings& record) const override;

private:
    QWidget* NewLimitGroup();
    QWidget* NewAutoLogGroup();
    QWidget* NewDesignGroup();

    void OnBrowseLogDir();
    void SetDirectory(const Path& directory);

    FieldBindings<COtherSettings> fields_;
    Path directory_;
    QLineEdit* directoryField_;
    QLineEdit* prefix_;
};

}  // namespace kestrune
