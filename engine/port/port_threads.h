#pragma once

#include "engine/port/connection_info.h"
#include "engine/port/port_thread_param.h"
#include "engine/port/transport.h"

namespace kestrune {

// What the three kinds of port thread share.

/// How a port's thread, or a step of it, came to its end.
enum class ThreadEnd {
    Stopped,  ///< By Stop, which the log already says.
    Ended,    ///< In any other way; the log is yet to say that the port's work is over.
};

/// The last words of every port thread.
void ReportEnd(const Reporter& log, ThreadEnd end);

/// Logs why a wait that was meant for the socket ended otherwise.
ThreadEnd ReportWaitEnd(const Reporter& log, const EventWait::Result& woken);

/// The pause before a restarted port tries again. Nothing when it is over and the thread may go on.
std::optional<ThreadEnd> WaitBeforeRestart(PortThreadParam& port, const Reporter& log, std::int32_t milliseconds);

/// Sets the enabled options and logs each result. False at the first that fails.
bool ApplySocketOptions(Socket& socket, const SocketOptionSet& options, const Reporter& log);

/// Serves a connection to its end, with the behaviour that the port's `Behaviours` choose for it.
ThreadEnd ServeConnection(PortThreadParam& port, ConnectionKind kind, int connNo, const Endpoint& endpoint,
                          Transport& transport);

/// A time in the settings is an unsigned number of milliseconds, so a negative one is very long.
inline std::chrono::milliseconds Milliseconds(std::int32_t setting) {
    return std::chrono::milliseconds(static_cast<std::uint32_t>(setting));
}

}  // namespace kestrune
