#pragma once

#include "app/settings_frame/settings_page.h"
#include "editors/controls/field_bindings.h"

namespace kestrune {

/// A page that loads and saves the controls which it has bound to fields of the record.
template <typename Record>
class BoundPage : public CSettingsPage<Record> {
public:
    void LoadSettings(const Record& record) override { bindings_.Load(record); }
    void SaveSettings(Record& record) const override { bindings_.Save(record); }

protected:
    template <typename Field, typename Control>
    Control* Bind(Field field, Control* control) {
        return bindings_.Bind(field, control);
    }

private:
    FieldBindings<Record> bindings_;
};

}  // namespace kestrune
