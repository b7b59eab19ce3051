#pragma once

#include "app/settings_frame/bound_page.h"
#include "engine/settings/comm_set.h"

namespace kestrune {

/// The name and the description of the set.
class CSetInfoPage : public BoundPage<CCommSet> {
public:
    CSetInfoPage();
};

}  // namespace kestrune
