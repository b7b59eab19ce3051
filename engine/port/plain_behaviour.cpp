#include "engine/port/plain_behaviour.h"

namespace kestrune {
namespace {

constexpr int kAutoSendTimer = 0;
constexpr int kReceiveTimer = 1;

}  // namespace

void PlainBehaviour::OnStart() {
    if (settings_.AutoSendOn) {
        loop_.Timer(kAutoSendTimer).StartIntervalTimer(settings_.AutoSendPeriodMs);
    }
    if (settings_.RecvTimeoutOn) {
        loop_.StartReceiveTimeout(kReceiveTimer, settings_.RecvTimeoutMs);
    }
}

void PlainBehaviour::OnTimer(int timer) {
    if (timer == kAutoSendTimer && !loop_.OutputIsHeldUp()) {
        loop_.Queue(loop_.Port().RandomizedSendData());
    }
}

void PlainBehaviour::OnReceived(std::span<std::uint8_t> /*data*/) {
    if (settings_.DisconnectAfterReceive) {
        loop_.End(LoopEnd::Orderly);
    }
}

void PlainBehaviour::OnQueued(const QueueItem& item) {
    loop_.Send(item.Data);
    if (settings_.DisconnectAfterSend && !item.Data->empty()) {
        loop_.End(LoopEnd::Orderly);
    }
}

}  // namespace kestrune
