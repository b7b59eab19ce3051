#pragma once

#include "app/other_settings.h"
#include "app/settings_frame/bound_page.h"

class QLineEdit;

namespace kestrune {

/// How many entries the log keeps, its automatic files and its font.
class CLogPage : public BoundPage<COtherSettings> {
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

    Path directory_;
    QLineEdit* directoryField_;
    QLineEdit* prefix_;
};

}  // namespace kestrune
