#pragma once

namespace kestrune {

struct PortThreadParam;

/// Sets up the port's one UDP socket and serves it. A restarted thread first waits out the retry interval.
void UdpPortThread(PortThreadParam& port, bool restart);

}  // namespace kestrune
