#pragma once

#include <variant>

#include "engine/log/log_entry.h"

namespace kestrune {

class CConnection;

enum class PortState { Waiting, Ended, Connecting, Connected, Listening, OneMoreAccepted, OneLessAccepted };

struct PortStateNotice {
    int Port;
    PortState State;
};

struct LogEntryNotice {
    CLogEntry Entry;
    CConnection* Receiver = nullptr;  ///< Set for received data, which may be answered.
};

struct ConnectionOpenNotice {
    CConnection* Connection;
};

struct ConnectionCloseNotice {
    CConnection* Connection;
};

struct RouteDataNotice {
    CConnection* Source;
    RouteTarget Target;
    Bytes Data;
};

/// What a worker has to tell the window's thread.
using Notice =
    std::variant<PortStateNotice, LogEntryNotice, ConnectionOpenNotice, ConnectionCloseNotice, RouteDataNotice>;

}  // namespace kestrune
