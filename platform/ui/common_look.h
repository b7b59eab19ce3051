#pragma once

namespace kestrune {

/// Gives every window the program's style, font and icon, makes every dialog open within its screen, and makes Qt's
/// own buttons and dialogs speak Japanese. Call it once, after the `QApplication` has been made.
void InstallCommonLook();

}  // namespace kestrune
