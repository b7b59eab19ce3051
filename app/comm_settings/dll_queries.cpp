#include "app/comm_settings/dll_queries.h"

#include <utility>

#include <fmt/printf.h>

#include "engine/extension/port_dll.h"
#include "platform/os/cp932.h"

namespace kestrune {
namespace {

constexpr std::string DllInfo::*kComments[] = {&DllInfo::Comment1, &DllInfo::Comment2};

DllEventBlock CommentQuery(const DllActionBlock& lastAnswer, std::size_t number) {
    DllEventBlock event = EventAfter(lastAnswer, DLLEV_COMMENT);
    event.Parameter = number;
    return event;
}

std::string AnswerText(const DllActionBlock& answer) {
    return answer.Data == 0 ? "" : reinterpret_cast<const char*>(answer.Data);
}

/// An extension asks for one more call in order to free what its answer pointed to.
bool AsksAgain(const DllActionBlock& answer) {
    return (answer.Requests & DLLREQ_AGAIN) != 0;
}

bool Ask(const CPortDll& dll, DllActionBlock& action, DllEventBlock event) {
    return dll.CallDirectly(action, event) == 0;
}

/// Hands the whole answer back if it asks for that. False when that call fails.
bool Release(const CPortDll& dll, DllActionBlock& answer) {
    return !AsksAgain(answer) || Ask(dll, answer, EventAfter(answer, WordValue(answer.Requests)));
}

std::optional<DllInfo> QueryDllInfo(const std::string& fileName) {
    const std::optional<CPortDll> dll = CPortDll::Load(fileName);
    DllActionBlock action{};
    if (!dll || !Ask(*dll, action, EventAfter({}, DLLEV_TYPE_QUERY))) {
        return std::nullopt;
    }
    DllInfo info;
    info.FileName = fileName;
    info.Type = WordValue(action.Answer);
    for (std::size_t number = 0; number < std::size(kComments); ++number) {
        action = {};
        if (!Ask(*dll, action, CommentQuery(action, number))) {
            return std::nullopt;
        }
        info.*kComments[number] = AnswerText(action);
        if (!Release(*dll, action)) {
            return std::nullopt;
        }
    }
    return info;
}

}  // namespace

std::optional<DllInfo> DescribeDll(const std::string& fileName) {
    const std::optional<CPortDll> dll = CPortDll::Load(fileName);
    if (!dll) {
        return std::nullopt;
    }
    DllInfo info;
    info.FileName = fileName;

    // Unlike the search, this is one conversation: each event carries the answer before it.
    DllActionBlock action{};
    if (Ask(*dll, action, EventAfter(action, DLLEV_TYPE_QUERY))) {
        info.Type = WordValue(action.Answer);
    }
    for (std::size_t number = 0; number < std::size(kComments); ++number) {
        if (!Ask(*dll, action, CommentQuery(action, number))) {
            continue;
        }
        info.*kComments[number] = AnswerText(action);
        if (AsksAgain(action)) {
            const DllEventBlock release = EventAfter(std::exchange(action, {}), DLLREQ_AGAIN);
            Ask(*dll, action, release);
        }
    }
    info.HasSettings = Ask(*dll, action, EventAfter(action, DLLEV_OPEN)) && WordValue(action.Answer) == 1;
    return info;
}

std::optional<std::vector<DllInfo>> FindExtensionDlls() {
    const std::optional<std::vector<Path>> libraries = FindLibraries(GetModuleDir());
    if (!libraries) {
        return std::nullopt;
    }
    std::vector<DllInfo> found;
    for (const Path& library : *libraries) {
        if (std::optional<DllInfo> info = QueryDllInfo(Utf8ToCp932(library.filename().string()))) {
            found.push_back(std::move(*info));
        }
    }
    return found;
}

void RunDllSettings(const std::string& fileName, Bytes& privateData) {
    const std::optional<CPortDll> dll = CPortDll::Load(fileName);
    Bytes copy = privateData;
    DllActionBlock action{};
    DllEventBlock event = EventAfter(action, DLLEV_SETTINGS);
    AttachData(event, copy);
    if (!dll || !Ask(*dll, action, event)) {
        return;
    }
    if (const ByteView answer = AnswerData(action); !answer.empty()) {
        privateData = CopyBytes(answer);
    }
    Release(*dll, action);
}

std::string TypeText(const DllInfo& info) {
    return info.Type ? fmt::sprintf("0x%08X", *info.Type) : "";
}

}  // namespace kestrune
