#include "app/comm_settings/random_input_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "app/comm_settings/random_range.h"
#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/hex_num_edit.h"
#include "platform/ui/conversions.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

constexpr int kAddressDigits = 8;
constexpr int kBoundLimit = 16;
constexpr int kBoundWidth = 49;  // Room for the lowest float, written out.

QStringList TypeNames() {
    QStringList names;
    for (const RandomValueType& type : kRandomValueTypes) {
        names << ToQString(type.Name);
    }
    return names;
}

}  // namespace

CRandomInputDlg::CRandomInputDlg(QWidget* parent)
    : QDialog(parent),
      start_(new CHexNumEdit("start", kAddressDigits)),
      end_(new CHexNumEdit("end", kAddressDigits)),
      type_(NewDropDown("type", TypeNames())),
      min_(new TextField("min", kBoundLimit)),
      max_(new TextField("max", kBoundLimit)) {
    setWindowTitle("ランダム入力");
    for (TextField* field : std::initializer_list<TextField*>{start_, end_, min_, max_}) {
        field->SelectAllOnFocus();
    }
    type_->setMaxVisibleItems(type_->count());
    min_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(kBoundWidth, '0')));

    auto* form = new QFormLayout;
    form->addRow("開始アドレス(16進)", start_);
    form->addRow("終了アドレス(16進)", end_);
    form->addRow("タイプ", type_);
    form->addRow("最小値(10進)", min_);
    form->addRow("最大値(10進)", max_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form, 1);
    column->addWidget(CreateOkCancelButtons(*this));

    connect(type_, &QComboBox::currentIndexChanged, this, &CRandomInputDlg::OnTypeChanged);
    OnTypeChanged();
}

void CRandomInputDlg::ShowRegion(const RandomRegion& region) {
    start_->SetValue(region.Start);
    end_->SetValue(region.End);
    type_->setCurrentIndex(region.Type);
    ShowRange(region);
}

void CRandomInputDlg::accept() {
    if (start_->Value() > end_->Value()) {
        ShowWarning(this, CatalogueText(MessageId::BadRegionAddress));
        return;
    }
    const std::optional<RandomRegion> parsed =
        ParseRange(type_->currentIndex(), {min_->Value(), max_->Value()}, shown_);
    if (!parsed) {
        ShowWarning(this, CatalogueText(MessageId::BadRegionRange));
        return;
    }
    region_ = *parsed;
    region_.Start = static_cast<std::int32_t>(start_->Value());
    region_.End = static_cast<std::int32_t>(end_->Value());
    QDialog::accept();
}

void CRandomInputDlg::ShowRange(const RandomRegion& region) {
    shown_ = region;
    const RangeText range = FormatRange(region);
    min_->SetValue(range.Min);
    max_->SetValue(range.Max);
}

void CRandomInputDlg::OnTypeChanged() {
    ShowRange(WidestRegion(type_->currentIndex()));
}

}  // namespace kestrune
