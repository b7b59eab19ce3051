#pragma once

namespace kestrune {

struct PortThreadParam;

/// Connects once and serves the connection. A restarted thread first waits out the reconnect interval.
void TcpClientThread(PortThreadParam& port, bool restart);

}  // namespace kestrune
