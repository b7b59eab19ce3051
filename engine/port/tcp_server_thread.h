#pragma once

namespace kestrune {

struct PortThreadParam;

/// Listens, and starts a thread for every connection that it accepts. Those threads end with the port's Stop, and not
/// with this one.
void TcpServerThread(PortThreadParam& port);

}  // namespace kestrune
