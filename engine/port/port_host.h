#pragma once

#include <optional>

#include "engine/log/log_entry.h"

namespace kestrune {

/// What the status bar says of a port.
enum class PortStatus { None, Waiting, Connecting, Connected, Listening, Accepting };

/// What the engine needs of the window.
class PortHost {
public:
    virtual ~PortHost() = default;

    // Called on any thread.
    virtual Bytes GetSendEditorData() = 0;
    virtual void SetSendEditorData(Bytes data) = 0;
    virtual Bytes GetScriptBytes(int port) = 0;
    /// The program is to end with `status`, as it ends when its window is closed. Returns at once.
    virtual void Exit(int status) = 0;

    // Called on the window's thread while a worker waits, so they must be quick and must not run the event loop.
    virtual void AddLog(CLogEntry entry) = 0;
    virtual void SetPortState(int port, PortStatus status, std::optional<int> connectionCount) = 0;
    virtual void OnPortFlagsChanged() = 0;
    virtual void OnConnectionsChanged() = 0;

    /// Called on the window's thread once the worker that waited for one of the calls above has gone on.
    virtual void OnWorkerReleased() = 0;
};

}  // namespace kestrune
