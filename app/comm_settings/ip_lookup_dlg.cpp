#include "app/comm_settings/ip_lookup_dlg.h"

#include <system_error>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_buttons.h"
#include "platform/ui/report_list.h"

namespace kestrune {
namespace {

constexpr ReportColumn kColumns[] = {{"IP Address", 200}};

}  // namespace

CIpLookupDlg::CIpLookupDlg(const QString& hostName, const HostResolver& resolve, QWidget* parent)
    : QDialog(parent), list_(new ReportList(kColumns)), status_(new QLabel("IPアドレスを取得中です。")) {
    setWindowTitle("IPアドレス取得");
    list_->setObjectName("addresses");
    status_->setObjectName("status");
    auto* name = new QLabel(hostName);
    name->setTextFormat(Qt::PlainText);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->addWidget(name);
    column->addWidget(list_);
    column->addWidget(status_);
    buttons_ = CreateOkCancelButtons(*this);
    column->addWidget(buttons_);
    resize(320, 260);
    list_->setEnabled(false);
    buttons_->setEnabled(false);

    connect(list_, &ReportList::RowSelected, this, [this](int row) { chosen_ = addresses_[row]; });
    connect(list_, &ReportList::doubleClicked, this, [this] {
        if (chosen_ != kAnyAddress) {
            accept();
        }
    });

    const auto lookUp = [this, resolve, host = hostName.toStdString()] {
        QMetaObject::invokeMethod(
            this, [this, found = resolve(host)] { OnLookupFinished(found); }, Qt::QueuedConnection);
    };
    try {
        lookup_ = std::jthread(lookUp);
    } catch (const std::system_error&) {
        // No thread to be had: the window waits for the name service, once the dialog has appeared.
        QMetaObject::invokeMethod(this, lookUp, Qt::QueuedConnection);
    }
}

void CIpLookupDlg::done(int result) {
    if (!busy_) {
        QDialog::done(result);
    }
}

void CIpLookupDlg::OnLookupFinished(const std::vector<Ipv4Address>& addresses) {
    busy_ = false;
    addresses_ = addresses;
    buttons_->setEnabled(true);
    if (addresses.empty()) {
        status_->setText("IPアドレスの取得に失敗しました。");
        buttons_->findChild<QPushButton*>("ok")->setEnabled(false);
        buttons_->findChild<QPushButton*>("cancel")->setFocus();
        return;
    }

    status_->setText("IPアドレスを選択してください。");
    for (const Ipv4Address& address : addresses) {
        list_->AppendRow({QString::fromStdString(address.Text())});
    }
    list_->setEnabled(true);
    list_->selectRow(0);
    list_->setFocus();
    if (addresses.size() == 1) {
        accept();
    }
}

}  // namespace kestrune
