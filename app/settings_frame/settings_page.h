#pragma once

#include <QWidget>

namespace kestrune {

/// A page of a settings dialog, which edits its share of a `Record`.
template <typename Record>
class CSettingsPage : public QWidget {
public:
    using QWidget::QWidget;

    /// Fills the controls from the record.
    virtual void LoadSettings(const Record& record) = 0;

    /// Writes the controls' values into the record, also those of disabled controls.
    virtual void SaveSettings(Record& record) const = 0;
};

}  // namespace kestrune
