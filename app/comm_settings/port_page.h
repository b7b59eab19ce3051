#pragma once

#include <array>

#include "app/settings_frame/bound_page.h"
#include "engine/settings/port_settings.h"

namespace kestrune {

/// How one port connects. It shows the sub-page of the chosen type, and loads and saves all three.
class CPortPage : public BoundPage<PortSettings> {
public:
    CPortPage();

    void LoadSettings(const PortSettings& port) override;
    void SaveSettings(PortSettings& port) const override;

private:
    void OnSocketOptions();

    std::array<CSettingsPage<PortSettings>*, 3> subPages_;  ///< By `CommType`.
    SocketOptionSet socketOptions_;
};

}  // namespace kestrune
