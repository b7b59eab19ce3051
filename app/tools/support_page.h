#pragma once

namespace kestrune {

/// Asks the desktop to open the support page. Nothing is said when it cannot.
void OnSupportPage();

}  // namespace kestrune
