#pragma once

#include <cstdint>

#include "app/other_settings.h"

namespace kestrune {

/// Gives every window the style and the palette of a look. A number without a name is the default look.
void ApplyLook(Theme theme);

/// Makes menus roll open, fade in or simply appear, by the code that `COtherSettings` stores.
void ApplyMenuAnimation(std::int32_t code);

}  // namespace kestrune
