#include "engine/port/port_threads.h"

#include "engine/port/behaviour_choice.h"

namespace kestrune {
namespace {

using Slot = SocketOptionSet::Slot;

constexpr int AsSwitch(std::uint16_t listIndex) {
    return listIndex == 0 ? 1 : 0;
}

constexpr int AsNumber(std::uint16_t value) {
    return value;
}

struct OptionRule {
    Slot Stored;
    int Level;
    int Name;
    int (*Value)(std::uint16_t);
    MessageId Success;
    MessageId Failure;
};

constexpr OptionRule kOptionOrder[] = {
    {Slot::ReuseAddress, SOL_SOCKET, SO_REUSEADDR, AsSwitch, MessageId::ReuseAddressOk, MessageId::ReuseAddressError},
    {Slot::KeepAlive, SOL_SOCKET, SO_KEEPALIVE, AsSwitch, MessageId::KeepAliveOk, MessageId::KeepAliveError},
    {Slot::Ttl, IPPROTO_IP, IP_TTL, AsNumber, MessageId::TtlOk, MessageId::TtlError},
    {Slot::MulticastTtl, IPPROTO_IP, IP_MULTICAST_TTL, AsNumber, MessageId::MulticastTtlOk,
     MessageId::MulticastTtlError},
    {Slot::MulticastLoop, IPPROTO_IP, IP_MULTICAST_LOOP, AsSwitch, MessageId::MulticastLoopOk,
     MessageId::MulticastLoopError},
};

}  // namespace

void ReportEnd(const Reporter& log, ThreadEnd end) {
    if (end != ThreadEnd::Stopped) {
        log.Message(MessageId::SocketEnded);
    }
    log.State(PortState::Ended);
}

ThreadEnd ReportWaitEnd(const Reporter& log, const EventWait::Result& woken) {
    if (woken.Outcome == EventWait::Outcome::Event) {
        log.Message(MessageId::Interrupted);
        return ThreadEnd::Stopped;
    }
    log.Message(woken.Outcome == EventWait::Outcome::TimedOut ? MessageId::ConnectTimedOut : MessageId::WaitFailed,
                woken.Error);
    return ThreadEnd::Ended;
}

std::optional<ThreadEnd> WaitBeforeRestart(PortThreadParam& port, const Reporter& log, std::int32_t milliseconds) {
    const EventWait::Result woken = port.RestartPause.Wait(Milliseconds(milliseconds));
    if (woken.Outcome == EventWait::Outcome::TimedOut) {
        return std::nullopt;
    }
    if (woken.Outcome == EventWait::Outcome::Failed) {
        log.Message(MessageId::RestartWaitFailed, woken.Error);
        return ThreadEnd::Ended;
    }
    return ReportWaitEnd(log, woken);
}

bool ApplySocketOptions(Socket& socket, const SocketOptionSet& options, const Reporter& log) {
    for (const OptionRule& rule : kOptionOrder) {
        if (const auto [enabled, value] = options.Get(rule.Stored); enabled) {
            if (!log.Check(socket.SetOption(rule.Level, rule.Name, rule.Value(value)), rule.Failure)) {
                return false;
            }
            log.Message(rule.Success);
        }
    }
    return true;
}

ThreadEnd ServeConnection(PortThreadParam& port, ConnectionKind kind, int connNo, const Endpoint& endpoint,
                          Transport& transport) {
    return port.Behaviours.Serve(port, {port.Port, connNo, kind, LocalTime::Now(), endpoint}, transport);
}

}  // namespace kestrune
