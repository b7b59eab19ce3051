#include "app/comm_settings/tcp_client_page.h"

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

NumberField* NewCorrectedIntervalField(const QString& name) {
    constexpr std::int32_t kLongestInterval = 999'999;
    return NewPortNumberField(name, kIntervalDigits, 1, kLongestInterval);
}

}  // namespace

CTcpClientPage::CTcpClientPage() {
    using Port = PortSettings;
    setObjectName("tcpClientPage");
    auto* address = Bind(&Port::RemoteAddress, new AddressField("remoteAddress"));
    auto* remotePort = Bind(&Port::RemotePort, NewPortNumberField("remotePort", kPortDigits));
    auto* localPort = Bind(&Port::ClientLocalPort, NewCorrectedPortField("clientLocalPort"));
    auto* timeoutOn =
        Bind(&Port::ConnectTimeoutOn, NewCheckBox("connectTimeoutOn", "コネクションタイムアウトを行う。"));
    auto* timeout = Bind(&Port::ConnectTimeoutMs, NewCorrectedIntervalField("connectTimeoutMs"));
    auto* reconnectOn = Bind(&Port::ReconnectOn, NewCheckBox("reconnectOn", "再接続トライを行う。"));
    auto* reconnect = Bind(&Port::ReconnectIntervalMs, NewCorrectedIntervalField("reconnectIntervalMs"));

    auto* form = new QFormLayout;
    form->addRow(NewLabel("IPアドレス", address), NewRow({address, NewLookupButton("remoteLookup", address)}));
    form->addRow("remoteポート番号", remotePort);
    form->addRow("localポート番号", localPort);
    QLayout* waiting = NewColumn({timeoutOn, NewMillisecondsRow(timeout), reconnectOn, NewMillisecondsRow(reconnect)});
    setLayout(NewColumn({NewGroup({}, form), NewGroup({}, waiting)}));

    KeepEnabledByRules(*this, {{{timeout}, IsChecked(timeoutOn)}, {{reconnect}, IsChecked(reconnectOn)}});
}

}  // namespace kestrune
