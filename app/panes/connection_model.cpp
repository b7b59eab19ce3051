#include "app/panes/connection_model.h"

#include "app/log/log_texts.h"
#include "editors/controls/catalogue_text.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr ReportColumn kConnectionColumns[] = {{"Time", 100}, {"ID", 50}, {"IP", 100}, {"Port", 50}, {"Comment", 150}};

/// Says whose address the row shows. In the order of `ConnectionKind`.
constexpr MessageId kEndpointComments[] = {MessageId::LocalEndpoint, MessageId::PeerEndpoint,
                                           MessageId::DestinationEndpoint};

}  // namespace

ConnectionModel::ConnectionModel(QObject* parent) : ReportModel(kConnectionColumns, parent) {}

void ConnectionModel::SetConnections(std::vector<ConnectionInfo> connections) {
    const int had = rowCount();
    const auto count = static_cast<int>(connections.size());
    if (count > had) {
        beginInsertRows({}, had, count - 1);
        connections_ = std::move(connections);
        endInsertRows();
    } else if (count < had) {
        beginRemoveRows({}, count, had - 1);
        connections_ = std::move(connections);
        endRemoveRows();
    } else {
        connections_ = std::move(connections);
    }
    if (count > 0) {
        emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
    }
}

QString ConnectionModel::Text(const ConnectionInfo& connection, int column) {
    switch (column) {
        case kTime:
            return ToQString(connection.CreatedTime.TimeText());
        case kId:
            return ToQString(ConnectionIdText(connection.Port, connection.ConnNo));
        case kAddress:
            return ToQString(connection.Endpoint.Address.Text());
        case kPort:
            // A setting may hold a larger number, of which a socket takes the low 16 bits.
            return QString::number(static_cast<std::uint16_t>(connection.Endpoint.Port));
        default:
            return CatalogueText(kEndpointComments[static_cast<int>(connection.Kind)]);
    }
}

int ConnectionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(connections_.size());
}

QVariant ConnectionModel::Cell(int row, int column, int role) const {
    return role == Qt::DisplayRole ? Text(connections_[row], column) : QVariant();
}

}  // namespace kestrune
