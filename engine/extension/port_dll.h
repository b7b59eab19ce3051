#pragma once

#include <optional>
#include <string>

#include "kestrune/extension.h"
#include "platform/os/shared_library.h"

namespace kestrune {

/// One use of a port extension: loaded for a connection, or for a question of the settings dialog.
class CPortDll {
public:
    /// Loads the library of that name (code page 932) from the program's folder. The name comes from a settings file,
    /// so anything but a plain file name is refused.
    static std::optional<CPortDll> Load(std::string_view fileName);

    /// Calls `CallBackKVT` with the blocks as they stand.
    std::int32_t CallDirectly(DllActionBlock& action, DllEventBlock& event) const { return callBack_(&action, &event); }

    struct Outcome {
        std::int32_t Result;
        std::string Text;  ///< What the extension wrote into the text buffer.
    };

    /// Calls `CallBackKVT` with a zeroed action block and a fresh text buffer.
    Outcome Call(DllActionBlock& action, DllEventBlock event) const;

private:
    explicit CPortDll(SharedLibrary library);

    SharedLibrary library_;
    decltype(CallBackKVT)* callBack_;
};

/// The 32 bits that a word of a block carries.
constexpr std::uint32_t WordValue(std::uintptr_t word) {
    return static_cast<std::uint32_t>(word);
}

/// The event block that follows an answer: a copy of it, under the given code.
DllEventBlock EventAfter(const DllActionBlock& answer, std::uint32_t code);

/// Makes the event point to the bytes, which the extension may scribble on.
void AttachData(DllEventBlock& event, std::span<std::uint8_t> data);

/// The bytes that an answer points to; none when the pointer is null, whatever the length says.
ByteView AnswerData(const DllActionBlock& answer);

}  // namespace kestrune
