#include "app/panes/connect_dlg.h"

#include <algorithm>
#include <optional>

#include "app/panes/connection_model.h"

namespace kestrune {

CConnectDlg::CConnectDlg(ConnectionSource source, QWidget* parent)
    : ReportView(parent), source_(std::move(source)), model_(new ConnectionModel(this)) {
    setObjectName("connections");
    setWindowTitle("接続状況");
    setModel(model_);
    SetColumnWidths(model_->Columns());
    MakeRoomFor(ConnectionModel::kAddress, QString::fromStdString(kBroadcastAddress.Text()));
}

void CConnectDlg::CatchUp() {
    const std::vector<ConnectionInfo>& connections = model_->Connections();
    const int selectedRow = SelectedRow();
    const auto selected = selectedRow >= 0 ? std::optional(connections[selectedRow]) : std::nullopt;

    selectionModel()->clear();
    model_->SetConnections(source_());
    if (connections.empty()) {
        return;
    }

    // The selection stays with its connection, and does not drag the view along.
    if (const auto found = std::find(connections.begin(), connections.end(), selected); found != connections.end()) {
        setAutoScroll(false);
        setCurrentIndex(model_->index(static_cast<int>(found - connections.begin()), 0));
        setAutoScroll(true);
    }
    const ConnectionInfo& highest = *std::ranges::max_element(connections, {}, &ConnectionInfo::ConnNo);
    MakeRoomFor(ConnectionModel::kId, ConnectionModel::Text(highest, ConnectionModel::kId));
}

}  // namespace kestrune
