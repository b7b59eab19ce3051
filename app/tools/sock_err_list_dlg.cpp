#include "app/tools/sock_err_list_dlg.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/log/socket_error_text.h"
#include "editors/controls/form_parts.h"
#include "platform/ui/conversions.h"
#include "platform/ui/report_list.h"

namespace kestrune {
namespace {

constexpr ReportColumn kColumns[] = {{"No.", 50}, {"Code", 100}, {"Define", 300}};
constexpr int kCodeColumn = 1;
constexpr int kHighestCode = 19999;
constexpr QSize kFirstSize{600, 540};

ReportList* NewCodeList() {
    auto* list = new ReportList(kColumns);
    list->setObjectName("codes");
    for (int code = 0; code <= kHighestCode; ++code) {
        if (const std::string name = GetSocketErrorText(SocketErrorText::DefineName, code); !name.empty()) {
            list->AppendRow({QString::number(list->RowCount() + 1), QString::number(code), ToQString(name)});
        }
    }
    return list;
}

}  // namespace

CSockErrListDlg::CSockErrListDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("ソケットエラー一覧");
    ReportList* codes = NewCodeList();
    QPlainTextEdit* explanation = NewReadOnlyBox("explanation");

    auto* column = new QVBoxLayout(this);
    column->addWidget(codes, 2);
    column->addWidget(explanation, 1);
    resize(kFirstSize);

    connect(codes, &ReportList::RowSelected, this, [codes, explanation](int row) {
        const int code = codes->Row(row)[kCodeColumn].toInt();
        explanation->setPlainText(ToTextBox(GetSocketErrorText(SocketErrorText::Explanation, code)));
    });
}

void CSockErrListDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
    } else {
        QDialog::keyPressEvent(event);
    }
}

}  // namespace kestrune
