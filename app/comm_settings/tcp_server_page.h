#pragma once

#include "app/settings_frame/bound_page.h"
#include "engine/settings/port_settings.h"

namespace kestrune {

/// Where a TCP server listens.
class CTcpServerPage : public BoundPage<PortSettings> {
public:
    CTcpServerPage();
};

}  // namespace kestrune
