#pragma once

#include <QComboBox>

#include "editors/controls/form_parts.h"

namespace kestrune {

/// The drop-down list whose index is a stored font-size index.
inline QComboBox* NewFontSizeList(const QString& name) {
    return NewDropDown(name, {"12", "14", "16", "18"});
}

}  // namespace kestrune
