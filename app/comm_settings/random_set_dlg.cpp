#include "app/comm_settings/random_set_dlg.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "app/comm_settings/random_input_dlg.h"
#include "app/comm_settings/random_range.h"
#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "platform/ui/conversions.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/report_list.h"

namespace kestrune {
namespace {

constexpr ReportColumn kColumns[] = {
    {"No.", 34}, {"Start Addr.", 84}, {"End Addr.", 84}, {"TYPE", 90}, {"min", 104}, {"max", 104},
};

QStringList RegionRow(int row, const RandomRegion& region) {
    const auto address = [](std::uint32_t value) { return QString::asprintf("%08X", value); };
    const RandomValueType* type = region.ValueType();
    const RangeText range = FormatRange(region);
    return {QString::number(row + 1),          address(region.Start), address(region.End),
            ToQString(type ? type->Name : ""), ToQString(range.Min),  ToQString(range.Max)};
}

}  // namespace

CRandomSetDlg::CRandomSetDlg(ByteView regionBytes, QWidget* parent) : QDialog(parent), list_(new ReportList(kColumns)) {
    setWindowTitle("ランダム設定");
    list_->setObjectName("regions");
    const auto button = [this](const QString& name, const QString& caption, void (CRandomSetDlg::*handler)()) {
        QPushButton* made = NewButton(name, caption);
        connect(made, &QPushButton::clicked, this, handler);
        return made;
    };
    QLayout* commands = NewColumn({
        button("add", "追加...", &CRandomSetDlg::OnAddRegion),
        button("edit", "編集...", &CRandomSetDlg::OnEditRegion),
        button("delete", "削除...", &CRandomSetDlg::OnDeleteRegion),
        button("up", "上へ", &CRandomSetDlg::OnMoveRegionUp),
        button("down", "下へ", &CRandomSetDlg::OnMoveRegionDown),
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0);
    grid->addLayout(commands, 0, 1);
    grid->addWidget(CreateOkCancelButtons(*this), 1, 0, 1, 2);
    resize(650, 300);

    connect(list_, &ReportList::RowSelected, this, [this](int row) { currentRow_ = row; });
    connect(list_, &ReportList::doubleClicked, this, &CRandomSetDlg::OnEditRegion);

    if (regionBytes.size() % RandomRegion::kRecordSize == 0) {
        regions_ = RegionsFromBytes(regionBytes);
    }
    ShowRegions(-1);
}

void CRandomSetDlg::keyPressEvent(QKeyEvent* event) {
    if (focusWidget() == list_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OnEditRegion();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void CRandomSetDlg::OnAddRegion() {
    CRandomInputDlg input(this);
    if (input.exec() == Accepted) {
        regions_.push_back(input.Region());
        ShowRegions(list_->RowCount());
    }
}

void CRandomSetDlg::OnEditRegion() {
    if (currentRow_ < 0) {
        return;
    }
    CRandomInputDlg input(this);
    input.ShowRegion(regions_[currentRow_]);
    if (input.exec() == Accepted) {
        regions_[currentRow_] = input.Region();
        ShowRegions(currentRow_);
    }
}

void CRandomSetDlg::OnDeleteRegion() {
    if (currentRow_ >= 0 && Confirm(this, CatalogueText(MessageId::ConfirmDeleteRegion))) {
        regions_.erase(regions_.begin() + currentRow_);
        ShowRegions(std::min(currentRow_, static_cast<int>(regions_.size()) - 1));
    }
}

void CRandomSetDlg::MoveRegionTo(int row) {
    if (currentRow_ >= 0 && row >= 0 && row < std::ssize(regions_)) {
        std::swap(regions_[currentRow_], regions_[row]);
        ShowRegions(row);
    }
}

void CRandomSetDlg::ShowRegions(int currentRow) {
    list_->Clear();
    for (const RandomRegion& region : regions_) {
        list_->AppendRow(RegionRow(list_->RowCount(), region));
    }
    list_->selectRow(currentRow);
    currentRow_ = currentRow;
}

}  // namespace kestrune
