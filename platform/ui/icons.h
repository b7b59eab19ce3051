#pragma once

#include <QIcon>

namespace kestrune {

/// The drawing resources/icons/<name>.svg.
QIcon LoadIcon(const QString& name);

}  // namespace kestrune
