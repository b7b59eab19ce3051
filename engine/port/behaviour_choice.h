#pragma once

#include "engine/port/port_threads.h"

namespace kestrune {

/// Chooses from the port's settings what a new connection does, and serves the connection with it. Whoever starts the
/// port threads hands one in, so that they know no behaviour but their own plain one. Called on the connection's
/// thread, by every connection at once.
class BehaviourChoice {
public:
    virtual ~BehaviourChoice() = default;

    /// Serves the connection to its end.
    virtual ThreadEnd Serve(PortThreadParam& port, const ConnectionInfo& info, Transport& transport) const = 0;
};

}  // namespace kestrune
