#pragma once

#include <functional>
#include <vector>

#include "engine/port/connection_info.h"
#include "platform/ui/catch_up_timer.h"
#include "platform/ui/report_view.h"

namespace kestrune {

class ConnectionModel;

/// The pane that lists the live connections of both ports.
class CConnectDlg : public ReportView {
    Q_OBJECT

public:
    /// Gives the connections as they are now. It is called from the event loop only.
    using ConnectionSource = std::function<std::vector<ConnectionInfo>()>;

    explicit CConnectDlg(ConnectionSource source, QWidget* parent = nullptr);

    /// Says that a connection has started or ended. A worker waits while this runs, so the rows follow a moment later.
    void UpdateConnectList() { catchUp_.Request(); }

private:
    void CatchUp();

    ConnectionSource source_;
    ConnectionModel* model_;
    CatchUpTimer catchUp_{[this] { CatchUp(); }};
};

}  // namespace kestrune
