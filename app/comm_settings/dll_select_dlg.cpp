#include "app/comm_settings/dll_select_dlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fmt/printf.h>

#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "platform/ui/conversions.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/report_list.h"

namespace kestrune {
namespace {

constexpr ReportColumn kColumns[] = {{"No.", 34}, {"Name", 170}, {"Type", 100}, {"Comment", 350}};

std::string Details(const DllInfo& info) {
    return fmt::sprintf("Name:%s\r\nType:%08X\r\n\r\nComment(1):\r\n%s\r\n\r\nComment(2):\r\n%s", info.FileName,
                        info.Type.value_or(0), info.Comment1, info.Comment2);
}

}  // namespace

CDllSelectDlg::CDllSelectDlg(std::vector<DllInfo> found, QWidget* parent) : QDialog(parent), found_(std::move(found)) {
    setWindowTitle("DLL選択");
    auto* list = new ReportList(kColumns);
    list->setObjectName("dlls");
    for (const DllInfo& info : found_) {
        list->AppendRow({QString::number(list->RowCount() + 1), ToQString(info.FileName), ToQString(TypeText(info)),
                         ToQString(info.Comment1)});
    }
    QPlainTextEdit* details = NewReadOnlyBox("details");

    auto* column = new QVBoxLayout(this);
    column->addWidget(list);
    column->addWidget(details);
    column->addWidget(CreateOkCancelButtons(*this));
    resize(700, 440);

    connect(list, &ReportList::RowSelected, this, [this, details](int row) {
        chosen_ = &found_[row];
        details->setPlainText(ToTextBox(Details(*chosen_)));
    });
    connect(list, &ReportList::doubleClicked, this, [this] {
        if (chosen_) {
            accept();
        }
    });
}

void CDllSelectDlg::accept() {
    if (chosen_) {
        QDialog::accept();
    } else {
        ShowWarning(this, CatalogueText(MessageId::NoDllSelected));
    }
}

}  // namespace kestrune
