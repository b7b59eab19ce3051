#pragma once

#include "app/settings_frame/settings_page.h"
#include "engine/settings/port_settings.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kestrune {

/// Which extension one port uses, and that extension's private data. The action page says whether it is used.
class CDllPage : public CSettingsPage<PortSettings> {
public:
    CDllPage();

    void LoadSettings(const PortSettings& port) override;
    void SaveSettings(PortSettings& port) const override;

private:
    void OnSelectDll();
    void OnDllSettings();
    void OnClearDll();

    /// Goes over to that extension, which starts without private data.
    void ChangeDll(const std::string& fileName);
    void RefreshDllInfo();

    QLineEdit* name_;
    QLineEdit* type_;
    QLineEdit* comment1_;
    QPlainTextEdit* comment2_;
    QPushButton* select_;
    QPushButton* settings_;
    QPushButton* clear_;
    std::string fileName_;
    Bytes privateData_;
};

}  // namespace kestrune
