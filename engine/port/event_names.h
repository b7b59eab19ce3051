#pragma once

#include <cstdint>
#include <string>

namespace kestrune {

/// The names of the events through which one port of one running program is reached.
class EventNames {
public:
    EventNames(std::uint32_t instanceId, int port) : instanceId_(instanceId), port_(port) {}

    std::string MakeStopEventName() const;

    /// Shared by all connections of the port, so that one Send wakes one script.
    std::string MakeScriptSendEventName() const;

    std::string MakeConnectionSendEventName(int connNo) const;
    std::string MakeTimerEventName(int connNo, int timer) const;

private:
    std::string MakeSendEventName() const;

    std::uint32_t instanceId_;
    int port_;
};

}  // namespace kestrune
