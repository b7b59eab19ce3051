#include "engine/extension/port_dll.h"

#include <array>

#include "platform/os/cp932.h"

namespace kestrune {
namespace {

constexpr char kEntryPoint[] = "CallBackKVT";
constexpr std::size_t kTextSize = 260;

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

CPortDll::CPortDll(SharedLibrary library)
    : library_(std::move(library)), callBack_(library_.Find<decltype(CallBackKVT)>(kEntryPoint)) {}

std::optional<CPortDll> CPortDll::Load(std::string_view fileName) {
    // Converted first: in code page 932 the second byte of a kanji can look like a backslash.
    const std::string name = Cp932ToUtf8(fileName);
    const Path folder = GetModuleDir();
    if (!IsPlainFileName(name) || folder.empty()) {
        return std::nullopt;
    }
    std::optional<SharedLibrary> library = SharedLibrary::Open(folder / name, kEntryPoint);
    if (!library) {
        return std::nullopt;
    }
    CPortDll dll(std::move(*library));
    return dll.callBack_ ? std::optional(std::move(dll)) : std::nullopt;
}

CPortDll::Outcome CPortDll::Call(DllActionBlock& action, DllEventBlock event) const {
    std::array<std::uint8_t, kTextSize> text{};
    action = {};
    event.TextSize = text.size();
    event.Reserved = 0;
    event.Text = reinterpret_cast<std::uintptr_t>(text.data());
    const std::int32_t result = CallDirectly(action, event);
    return {result, std::string(TextUpToNul(text))};
}

DllEventBlock EventAfter(const DllActionBlock& answer, std::uint32_t code) {
    return {.Code = code,
            .Parameter = WordValue(answer.Answer),
            .Parameter2 = WordValue(answer.Period),
            .State = {answer.State[0], answer.State[1]},
            .DataLength = WordValue(answer.DataLength),
            .Data = answer.Data,
            .TextSize = WordValue(answer.Reserved1),
            .Reserved = WordValue(answer.MessageLevel),
            .Text = answer.Reserved2};
}

void AttachData(DllEventBlock& event, std::span<std::uint8_t> data) {
    event.DataLength = data.size();
    event.Data = data.empty() ? 0 : reinterpret_cast<std::uintptr_t>(data.data());
}

ByteView AnswerData(const DllActionBlock& answer) {
    if (answer.Data == 0) {
        return {};
    }
    return {reinterpret_cast<const std::uint8_t*>(answer.Data), WordValue(answer.DataLength)};
}

}  // namespace kestrune
