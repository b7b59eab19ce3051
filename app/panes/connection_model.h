#pragma once

#include <vector>

#include "engine/port/connection_info.h"
#include "platform/ui/report_model.h"

namespace kestrune {

/// One row for each connection. A cell's text is made only when it is asked for.
class ConnectionModel : public ReportModel {
public:
    enum Column { kTime, kId, kAddress, kPort, kComment };

    explicit ConnectionModel(QObject* parent);

    const std::vector<ConnectionInfo>& Connections() const { return connections_; }

    /// Rows come and go at the end only, so that a view stays scrolled to where it was.
    void SetConnections(std::vector<ConnectionInfo> connections);

    static QString Text(const ConnectionInfo& connection, int column);

    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    QVariant Cell(int row, int column, int role) const override;

private:
    std::vector<ConnectionInfo> connections_;
};

}  // namespace kestrune
