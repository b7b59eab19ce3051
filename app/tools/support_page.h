#pragma once

class QWidget;

namespace kestrune {

/// Asks the desktop to open the support page. When nothing there can, a box over the owner says so and gives the
/// guide's path.
void OnSupportPage(QWidget* owner);

}  // namespace kestrune
