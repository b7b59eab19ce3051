/*
 * Loads icons from the SVG drawings among the program's Qt resources.
 */
#include "platform/ui/icons.h"

namespace kestrune {

QIcon LoadIcon(const QString& name) {
    return QIcon(":/icons/" + name + ".svg");
}

}  // namespace kestrune
