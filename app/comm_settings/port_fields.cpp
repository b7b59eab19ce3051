#include "app/comm_settings/port_fields.h"

#include <QLabel>
#include <QPushButton>

#include "app/comm_settings/host_name_dlg.h"
#include "editors/controls/address_field.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/number_field.h"

namespace kestrune {

NumberField* NewPortNumberField(const QString& name, int digitLimit) {
    auto* field = new NumberField(name, digitLimit);
    field->TakePastedMinus();
    return field;
}

NumberField* NewPortNumberField(const QString& name, int digitLimit, std::int32_t minimum, std::int32_t maximum) {
    auto* field = new NumberField(name, digitLimit, minimum, maximum);
    field->TakePastedMinus();
    return field;
}

NumberField* NewCorrectedPortField(const QString& name) {
    return NewPortNumberField(name, kPortDigits, 0, UINT16_MAX);
}

QPushButton* NewLookupButton(const QString& name, AddressField* field) {
    QPushButton* button = NewBrowseButton(name);
    QObject::connect(button, &QPushButton::clicked, field, [field] {
        CHostNameDlg dialog(LookUpHost, field->window());
        if (dialog.exec() == QDialog::Accepted) {
            field->SetValue(dialog.GetAddress());
        }
    });
    return button;
}

QWidget* NewMillisecondsRow(NumberField* field) {
    return NewIndentedRow({field, NewLabel("ミリ秒", field)});
}

}  // namespace kestrune
