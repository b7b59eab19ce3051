#include "app/comm_settings/udp_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/comm_settings/port_fields.h"
#include "editors/controls/address_field.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/number_field.h"

namespace kestrune {
namespace {

using Port = PortSettings;

/// Holds also when nothing is selected.
template <typename... Mode>
std::function<bool()> IsNoneOf(const QComboBox* list, Mode... modes) {
    return [=] { return ((list->currentIndex() != static_cast<int>(modes)) && ...); };
}

QFormLayout* NewEndpointForm(const QString& caption, QWidget* mode, const QList<QWidget*>& address, QWidget* port) {
    auto* form = new QFormLayout;
    form->addRow(NewLabel(caption, mode), mode);
    form->addRow(NewLabel("IP", address.front()), NewRow(address));
    form->addRow("ポート", port);
    return form;
}

}  // namespace

CUdpPage::CUdpPage() : bufferSizeOn_(NewCheckBox("udpRecvBufferOn", "受信バッファサイズを指定する。")) {
    setObjectName("udpPage");
    auto* grid = new QGridLayout(this);
    grid->addWidget(NewDestinationGroup(), 0, 0);
    grid->addWidget(NewBindGroup(), 0, 1);
    grid->addWidget(NewErrorGroup(), 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
}

void CUdpPage::LoadSettings(const PortSettings& port) {
    BoundPage::LoadSettings(port);
    bufferSizeOn_->setChecked(port.UdpRecvBufferSize != 0);
}

void CUdpPage::SaveSettings(PortSettings& port) const {
    BoundPage::SaveSettings(port);
    if (!bufferSizeOn_->isChecked()) {
        port.UdpRecvBufferSize = 0;
    }
}

QWidget* CUdpPage::NewDestinationGroup() {
    auto* mode = Bind(&Port::UdpSendMode, NewDropDown("udpSendMode", {"UNICAST", "BROADCAST", "MULTICAST"}));
    auto* address = Bind(&Port::UdpRemoteAddress, new AddressField("udpRemoteAddress"));
    auto* port = Bind(&Port::UdpRemotePort, NewPortNumberField("udpRemotePort", kPortDigits));
    QPushButton* lookup = NewLookupButton("udpRemoteLookup", address);

    QGroupBox* group = NewGroup({}, NewEndpointForm("送信先", mode, {address, lookup}, port));
    KeepEnabledByRules(*group, {
                                   {{address}, IsNoneOf(mode, UdpSendMode::Broadcast)},
                                   {{lookup}, IsNoneOf(mode, UdpSendMode::Broadcast, UdpSendMode::Multicast)},
                               });
    return group;
}

QWidget* CUdpPage::NewBindGroup() {
    constexpr int kBufferSizeDigits = 8;
    auto* mode =
        Bind(&Port::UdpBindMode, NewDropDown("udpBindMode", {"INADDR_ANY", "バインドしない", "IPアドレス指定"}));
    auto* address = Bind(&Port::UdpBindAddress, new AddressField("udpBindAddress"));
    auto* port = Bind(&Port::UdpBindPort, NewPortNumberField("udpBindPort", kPortDigits));
    auto* bufferSize = Bind(&Port::UdpRecvBufferSize, NewPortNumberField("udpRecvBufferSize", kBufferSizeDigits));

    QFormLayout* form = NewEndpointForm("バインド", mode, {address}, port);
    form->addRow(bufferSizeOn_);
    form->addRow(NewIndentedRow({bufferSize}));
    QGroupBox* group = NewGroup({}, form);

    const auto binds = IsNoneOf(mode, UdpBindMode::Unbound);
    KeepEnabledByRules(*group, {
                                   {{address}, IsNoneOf(mode, UdpBindMode::AnyAddress, UdpBindMode::Unbound)},
                                   {{port, bufferSizeOn_}, binds},
                                   {{bufferSize}, [=, this] { return binds() && bufferSizeOn_->isChecked(); }},
                               });
    return group;
}

QWidget* CUdpPage::NewErrorGroup() {
    auto* retryOn =
        Bind(&Port::UdpRetryOn, NewCheckBox("udpRetryOn", "リトライ周期（通信終了後、自動で処理を繰り返します。）"));
    auto* interval = Bind(&Port::UdpRetryIntervalMs, NewPortNumberField("udpRetryIntervalMs", kIntervalDigits));
    auto* ignoreErrors =
        Bind(&Port::UdpIgnoreResetErrors,
             NewCheckBox("udpIgnoreResetErrors", "受信エラーのWSAEINVALとWSAECONNRESETはエラーとして扱わない。"));

    QGroupBox* group = NewGroup({}, NewColumn({retryOn, NewMillisecondsRow(interval), ignoreErrors}));
    KeepEnabledByRules(*group, {{{interval}, IsChecked(retryOn)}});
    return group;
}

}  // namespace kestrune
