#pragma once

#include "app/settings_frame/bound_page.h"
#include "engine/settings/port_settings.h"

class QCheckBox;

namespace kestrune {

/// Where a UDP port sends to and what it binds. It keeps whatever digits are typed.
class CUdpPage : public BoundPage<PortSettings> {
public:
    CUdpPage();

    void LoadSettings(const PortSettings& port) override;
    void SaveSettings(PortSettings& port) const override;

private:
    QWidget* NewDestinationGroup();
    QWidget* NewBindGroup();
    QWidget* NewErrorGroup();

    QCheckBox* bufferSizeOn_;
};

}  // namespace kestrune
