#include "app/comm_settings/tcp_server_page.h"

#include <QFormLayout>
#include <QGroupBox>

#include "app/comm_settings/port_fields.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/number_field.h"

namespace kestrune {

CTcpServerPage::CTcpServerPage() {
    constexpr std::int32_t kLongestQueue = 5;
    setObjectName("tcpServerPage");
    auto* form = new QFormLayout;
    form->addRow("localポート番号", Bind(&PortSettings::ServerPort, NewCorrectedPortField("serverPort")));
    form->addRow("接続キューサイズ",
                 Bind(&PortSettings::AcceptQueueSize, NewPortNumberField("acceptQueueSize", 1, 1, kLongestQueue)));
    setLayout(NewColumn({NewGroup({}, form)}));
}

}  // namespace kestrune
