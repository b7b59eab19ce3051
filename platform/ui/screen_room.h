#pragma once

class QSize;
class QWidget;

namespace kestrune {

/// Whether the program is a Wayland client.
bool OnWayland();

/// What a top-level window leaves of its screen's available area for what the desktop draws around it: an X window
/// manager its frame; a Wayland compositor, whose screens Qt sees whole, its panel, and there the window its own title
/// bar, which Qt knows once the window is shown.
QSize RoomForFrame(const QWidget& window);

/// Makes every dialog open within its screen's available area, with its frame; a dialog that fits keeps its size. Call
/// it once, after the `QApplication` has been made.
void FitDialogsIntoScreen();

}  // namespace kestrune
