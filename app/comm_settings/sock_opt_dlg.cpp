#include "app/comm_settings/sock_opt_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/number_field.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

void AddOptionRow(QFormLayout& form, QCheckBox* enabled, QWidget* value, QWidget* row) {
    // The same width in both groups, so that all values line up.
    enabled->setMinimumWidth(enabled->fontMetrics().horizontalAdvance("IP_MULTICAST_LOOP______"));
    form.addRow(enabled, row);
    value->setEnabled(false);
    QObject::connect(enabled, &QCheckBox::toggled, value, &QWidget::setEnabled);
}

}  // namespace

CSockOptDlg::CSockOptDlg(const SocketOptionSet& options, QWidget* parent) : QDialog(parent) {
    setWindowTitle("ソケットオプション");
    auto* socketLevel = new QFormLayout;
    AddSwitch(*socketLevel, Slot::ReuseAddress, "SO_REUSEADDR");
    AddSwitch(*socketLevel, Slot::KeepAlive, "SO_KEEPALIVE");
    auto* ipLevel = new QFormLayout;
    AddTtl(*ipLevel, Slot::Ttl, "IP_TTL", MessageId::TtlError);
    AddTtl(*ipLevel, Slot::MulticastTtl, "IP_MULTICAST_TTL", MessageId::MulticastTtlError);
    AddSwitch(*ipLevel, Slot::MulticastLoop, "IP_MULTICAST_LOOP");
    setLayout(NewColumn({NewGroup("SOL_SOCKET", socketLevel), NewGroup("IPPROTO_IP", ipLevel)}));

    QDialogButtonBox* buttons = CreateOkCancelButtons(*this);
    QPushButton* reset = NewButton("reset", "ﾘｾｯﾄ");
    buttons->addButton(reset, QDialogButtonBox::ResetRole);
    layout()->addWidget(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(reset, &QPushButton::clicked, this, [this] { SetOptions({}); });
    SetOptions(options);
}

void CSockOptDlg::accept() {
    if (CollectOptions()) {
        QDialog::accept();
    }
}

void CSockOptDlg::AddSwitch(QFormLayout& form, Slot slot, const QString& name) {
    const Switch option{slot, NewCheckBox(name, name), NewDropDown(name + "_value", {"TRUE", "FALSE"})};
    AddOptionRow(form, option.Enabled, option.Value, option.Value);
    switches_.push_back(option);
}

void CSockOptDlg::AddTtl(QFormLayout& form, Slot slot, const QString& name, MessageId outOfRange) {
    const Ttl option{slot, NewCheckBox(name, name), new NumberField(name + "_value", 3), outOfRange};
    // OK then refuses a pasted negative number as out of range.
    option.Value->TakePastedMinus();
    AddOptionRow(form, option.Enabled, option.Value, NewRow({option.Value, NewLabel("(0-255)", option.Value)}));
    ttls_.push_back(option);
}

void CSockOptDlg::SetOptions(const SocketOptionSet& options) {
    options_ = options;
    for (const Switch& option : switches_) {
        option.Enabled->setChecked(options.Get(option.Slot).Enabled);
        option.Value->setCurrentIndex(options.Get(option.Slot).Value == 0 ? 0 : 1);
    }
    for (const Ttl& option : ttls_) {
        option.Enabled->setChecked(options.Get(option.Slot).Enabled);
        option.Value->SetValue(options.Get(option.Slot).Value);
    }
}

bool CSockOptDlg::CollectOptions() {
    SocketOptionSet collected;
    for (const Switch& option : switches_) {
        if (option.Enabled->isChecked()) {
            collected.Set(option.Slot, {true, static_cast<std::uint16_t>(option.Value->currentIndex())});
        }
    }
    for (const Ttl& option : ttls_) {
        if (!option.Enabled->isChecked()) {
            continue;
        }
        const std::int32_t ttl = option.Value->Value();
        if (!std::in_range<std::uint8_t>(ttl)) {
            ShowError(this, CatalogueText(option.OutOfRange));
            return false;
        }
        collected.Set(option.Slot, {true, static_cast<std::uint16_t>(ttl)});
    }
    options_ = collected;
    return true;
}

}  // namespace kestrune
