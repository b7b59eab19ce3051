#include "engine/port/event_names.h"

#include <unistd.h>

#include <fmt/printf.h>

namespace kestrune {

std::string EventNames::MakeStopEventName() const {
    return fmt::sprintf("%08X%08XKestruneThreadStop%04d", instanceId_, getpid(), port_);
}

std::string EventNames::MakeScriptSendEventName() const {
    return fmt::sprintf("KestruneLuaScriptSendEvent%d_%d", instanceId_, port_);
}

std::string EventNames::MakeConnectionSendEventName(int connNo) const {
    return fmt::sprintf("%s_AT%04d", MakeSendEventName(), connNo);
}

std::string EventNames::MakeTimerEventName(int connNo, int timer) const {
    return timer == 0 ? fmt::sprintf("%s_ST%04d", MakeSendEventName(), connNo)
                      : fmt::sprintf("%s_RT%04d", MakeStopEventName(), connNo);
}

std::string EventNames::MakeSendEventName() const {
    return fmt::sprintf("%08X%08XKestruneThreadSend%04d", instanceId_, getpid(), port_);
}

}  // namespace kestrune
