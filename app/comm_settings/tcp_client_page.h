#pragma once

#include "app/settings_frame/bound_page.h"
#include "engine/settings/port_settings.h"

namespace kestrune {

/// Where a TCP client connects to, and how patiently.
class CTcpClientPage : public BoundPage<PortSettings> {
public:
    CTcpClientPage();
};

}  // namespace kestrune
