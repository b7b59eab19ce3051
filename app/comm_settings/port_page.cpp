#include "app/comm_settings/port_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "app/comm_settings/port_fields.h"
#include "app/comm_settings/sock_opt_dlg.h"
#include "app/comm_settings/tcp_client_page.h"
#include "app/comm_settings/tcp_server_page.h"
#include "app/comm_settings/udp_page.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/number_field.h"

namespace kestrune {

CPortPage::CPortPage() : subPages_{new CTcpClientPage, new CTcpServerPage, new CUdpPage} {
    auto* use = Bind(&PortSettings::UsePort, NewCheckBox("usePort", "このポートを使用する。"));
    auto* type = Bind(&PortSettings::CommType, NewDropDown("commType", {"TCP:クライアント", "TCP:サーバ", "UDP"}));
    auto* bufferSize = Bind(&PortSettings::RecvBufferSize, NewPortNumberField("recvBufferSize", 5));
    QPushButton* options = NewButton("socketOptions", "ｿｹｯﾄｵﾌﾟｼｮﾝ");

    auto* stack = new QStackedWidget;
    for (QWidget* subPage : subPages_) {
        subPage->layout()->setContentsMargins(0, 6, 0, 0);
        stack->addWidget(subPage);
    }
    const int blank = stack->addWidget(new QWidget);

    auto* form = new QFormLayout(this);
    form->addRow(use);
    form->addRow(NewLabel("通信タイプ", type), NewRow({type, options}));
    form->addRow("内部プログラム受信バッファサイズ", bufferSize);
    form->addRow(stack);

    const auto hasType = [=] { return use->isChecked() && type->currentIndex() >= 0; };
    KeepEnabledByRules(*this, {{{type}, IsChecked(use)}, {{bufferSize, options}, hasType}});

    const auto showSubPage = [=] { stack->setCurrentIndex(hasType() ? type->currentIndex() : blank); };
    connect(use, &QCheckBox::toggled, this, showSubPage);
    connect(type, &QComboBox::currentIndexChanged, this, showSubPage);
    connect(options, &QPushButton::clicked, this, &CPortPage::OnSocketOptions);
    showSubPage();
}

void CPortPage::LoadSettings(const PortSettings& port) {
    BoundPage::LoadSettings(port);
    for (auto* subPage : subPages_) {
        subPage->LoadSettings(port);
    }
    socketOptions_ = port.SocketOptions;
}

void CPortPage::SaveSettings(PortSettings& port) const {
    constexpr std::int32_t kSmallestBuffer = 16;
    BoundPage::SaveSettings(port);
    port.RecvBufferSize = std::max(port.RecvBufferSize, kSmallestBuffer);
    for (const auto* subPage : subPages_) {
        subPage->SaveSettings(port);
    }
    port.SocketOptions = socketOptions_;
}

void CPortPage::OnSocketOptions() {
    CSockOptDlg dialog(socketOptions_, this);
    if (dialog.exec() == QDialog::Accepted) {
        socketOptions_ = dialog.Options();
    }
}

}  // namespace kestrune
