#include "app/comm_settings/host_name_dlg.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>

#include "editors/controls/form_parts.h"
#include "platform/ui/dialog_buttons.h"

namespace kestrune {
namespace {

/// The name last confirmed in any of these dialogs, whether or not it was found.
QString& LastHostName() {
    static QString name;
    return name;
}

}  // namespace

CHostNameDlg::CHostNameDlg(HostResolver resolve, QWidget* parent)
    : QDialog(parent), resolve_(std::move(resolve)), name_(new QLineEdit(LastHostName())) {
    setWindowTitle("ホスト名称入力");
    name_->setObjectName("hostName");
    name_->setMinimumWidth(320);
    name_->selectAll();
    setLayout(NewColumn({name_}));
    layout()->addWidget(CreateOkCancelButtons(*this));
}

void CHostNameDlg::accept() {
    LastHostName() = name_->text();
    CIpLookupDlg lookup(name_->text(), resolve_, this);
    if (lookup.exec() == Accepted) {
        chosen_ = lookup.ChosenAddress();
        QDialog::accept();
    }
}

}  // namespace kestrune
