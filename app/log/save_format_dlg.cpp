#include "app/log/save_format_dlg.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_buttons.h"

namespace kestrune {

CSaveFormatDlg::CSaveFormatDlg(QWidget* parent) : QDialog(parent), text_(new QRadioButton("ﾃｷｽﾄ")) {
    setWindowTitle("保存形式");

    auto* csv = new QRadioButton("CSV(ﾀﾞｲｼﾞｪｽﾄ)");
    csv->setObjectName("csv");
    csv->setChecked(true);
    text_->setObjectName("text");

    constexpr int kGap = 8;
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(csv);
    layout->addWidget(text_);
    layout->addSpacing(kGap);
    layout->addWidget(CreateOkCancelButtons(*this));
}

ExportFormat CSaveFormatDlg::Format() const {
    return text_->isChecked() ? ExportFormat::Text : ExportFormat::Csv;
}

}  // namespace kestrune
