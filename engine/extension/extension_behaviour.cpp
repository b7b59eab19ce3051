#include "engine/extension/extension_behaviour.h"

#include <algorithm>
#include <utility>

namespace kestrune {
namespace {

/// Of several requests in one answer, the first in this order counts.
constexpr std::uint32_t kRequests[] = {DLLREQ_ROUTE,      DLLREQ_DISCONNECT, DLLREQ_TIMER_START,
                                       DLLREQ_TIMER_STOP, DLLREQ_GET_EDITOR, DLLREQ_SET_EDITOR};

/// 0 when the flags hold no request.
std::uint32_t FirstRequest(std::uint32_t flags) {
    const auto* request = std::ranges::find_if(kRequests, [flags](std::uint32_t bit) { return flags & bit; });
    return request != std::end(kRequests) ? *request : 0;
}

MessageId MessageForLevel(std::uint32_t level) {
    return level == DLLMSG_INFORMATION ? MessageId::DllInformation
           : level == DLLMSG_CAUTION   ? MessageId::DllCaution
                                       : MessageId::DllWarning;
}

}  // namespace

std::optional<CPortDll> LoadPortExtension(const PortSettings& settings, const Reporter& log) {
    std::optional<CPortDll> dll = CPortDll::Load(settings.DllFileName);
    if (!dll) {
        log.Message(MessageId::DllLoadFailed);
        return std::nullopt;
    }
    DllActionBlock answer{};
    DllEventBlock query{.Code = DLLEV_TYPE_QUERY};
    if (dll->CallDirectly(answer, query) != 0) {
        log.Message(MessageId::DllInternalError);
        return std::nullopt;
    }
    if (const std::uint32_t type = WordValue(answer.Answer); type != DLLTYPE_100 && type != DLLTYPE_256) {
        log.Message(MessageId::DllWrongVersion);
        return std::nullopt;
    }
    return dll;
}

void ExtensionBehaviour::OnStart() {
    if (!Call(Event(DLLEV_OPEN))) {
        return;
    }
    if (WordValue(answer_.Answer) == 1) {
        lent_ = loop_.Port().Settings.DllData;
        if (!Call(Event(DLLEV_INIT_DATA, lent_))) {
            return;
        }
    }
    Deliver(Event(DLLEV_CONNECTED));
}

void ExtensionBehaviour::OnTimer(int timer) {
    if (std::exchange(oneShot_[timer], false)) {
        loop_.Timer(timer).StopIntervalTimer();
    }
    DllEventBlock event = Event(DLLEV_TIMER);
    event.Parameter = timer;
    Deliver(event);
}

void ExtensionBehaviour::OnReceived(std::span<std::uint8_t> data) {
    Deliver(Event(DLLEV_RECEIVED, data));
}

void ExtensionBehaviour::OnQueued(const QueueItem& item) {
    if (item.Kind == QueueItemKind::Direct) {
        loop_.Send(item.Data);
        return;
    }
    // The extension gets a copy, and what it makes of that copy is what is logged and sent.
    Bytes pending = *item.Data;
    if (!Call(Event(DLLEV_SENDING, pending))) {
        return;
    }
    if (WordValue(answer_.Answer) == 0) {
        loop_.Send(Share(pending));
    }
    CarryOutRequests();
}

void ExtensionBehaviour::OnEnd() {
    Call(Event(DLLEV_CLOSED));
}

DllEventBlock ExtensionBehaviour::Event(std::uint32_t code, std::span<std::uint8_t> data) const {
    DllEventBlock event = Event(code);
    AttachData(event, data);
    return event;
}

bool ExtensionBehaviour::Call(const DllEventBlock& event) {
    const CPortDll::Outcome outcome = dll_.Call(answer_, event);
    if (!Succeeded(outcome.Result)) {
        return false;
    }
    if (const std::uint32_t level = WordValue(answer_.MessageLevel)) {
        loop_.Log().Message(MessageForLevel(level), outcome.Text);
    }
    return true;
}

bool ExtensionBehaviour::CallWithEditorData() {
    lent_ = loop_.Port().Host.GetSendEditorData();
    DllEventBlock event = Event(WordValue(answer_.Requests), lent_);
    return Succeeded(dll_.CallDirectly(answer_, event));
}

bool ExtensionBehaviour::Succeeded(std::int32_t result) {
    if (result == DLLRESULT_ERROR) {
        loop_.Log().Message(MessageId::DllInternalError);
        loop_.End(LoopEnd::Failed);
    }
    return result != DLLRESULT_ERROR;
}

void ExtensionBehaviour::Deliver(const DllEventBlock& event) {
    if (Call(event)) {
        CarryOutRequests();
    }
}

void ExtensionBehaviour::CarryOutRequests() {
    while (WordValue(answer_.Requests) != 0 && !loop_.MustEnd()) {
        const std::uint32_t flags = WordValue(answer_.Requests);
        const std::uint32_t request = FirstRequest(flags);
        if (request == DLLREQ_GET_EDITOR) {
            CallWithEditorData();
            continue;
        }
        CarryOut(request);
        if (request != 0 && !(flags & DLLREQ_AGAIN)) {
            answer_.Requests = 0;
        } else if (!loop_.MustEnd()) {
            Call(Event(flags));
        }
    }
}

void ExtensionBehaviour::CarryOut(std::uint32_t request) {
    const std::uint32_t parameter = WordValue(answer_.Answer);
    switch (request) {
        case DLLREQ_ROUTE:
            loop_.Route(static_cast<RouteTarget>(parameter), CopyBytes(AnswerData(answer_)));
            break;
        case DLLREQ_DISCONNECT:
            loop_.End(LoopEnd::Orderly);
            break;
        case DLLREQ_TIMER_START:
            StartTimer();
            break;
        case DLLREQ_TIMER_STOP:
            loop_.Timer(parameter == 0 ? 0 : 1).StopIntervalTimer();
            break;
        case DLLREQ_SET_EDITOR:
            loop_.Port().Host.SetSendEditorData(CopyBytes(AnswerData(answer_)));
            break;
    }
}

void ExtensionBehaviour::StartTimer() {
    const std::uint32_t parameter = WordValue(answer_.Answer);
    const int timer = (parameter & ~DLLTIMER_ONE_SHOT) == 0 ? 0 : 1;
    if (!loop_.Timer(timer).IsRunning()) {
        // Never cleared here: extensions may count on a stopped one-shot timer staying one-shot.
        oneShot_[timer] |= (parameter & DLLTIMER_ONE_SHOT) != 0;
        loop_.Timer(timer).StartIntervalTimer(WordValue(answer_.Period));
    }
}

}  // namespace kestrune
