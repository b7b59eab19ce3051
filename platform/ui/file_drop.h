#pragma once

#include <functional>

#include "platform/os/files.h"

class QWidget;

namespace kestrune {

/// Lets files be dropped on a widget, and on those of its children that take no drops themselves, for as long as its
/// `acceptDrops` is on. `onDrop` gets the first file once the drag is over, so it may well open a dialog.
void AcceptDroppedFile(QWidget& target, std::function<void(const Path&)> onDrop);

}  // namespace kestrune
