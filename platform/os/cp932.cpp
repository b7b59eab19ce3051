#include "platform/os/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

namespace kestrune {
namespace {

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

std::size_t Utf8CharacterLength(std::string_view text) {
    const auto isContinuation = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    return std::find_if_not(text.begin() + 1, text.end(), isContinuation) - text.begin();
}

class Converter {
public:
    /// Tells how many bytes at the front of a text one '?' stands for.
    using Measure = std::size_t (*)(std::string_view);

    Converter(const char* from, const char* to, Measure unconvertible)
        : handle_(iconv_open(to, from)), unconvertible_(unconvertible) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    ~Converter() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }

    std::string Convert(std::string_view text) {
        if (IsAscii(text) || !IsOpen()) {
            return std::string(text);
        }
        // A half-width katakana, which grows the most, goes from one byte to three.
        std::string result(text.size() * 3, '\0');
        char* in = const_cast<char*>(text.data());
        char* out = result.data();
        std::size_t inLeft = text.size();
        std::size_t outLeft = result.size();
        while (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            const std::size_t skipped = unconvertible_({in, inLeft});
            in += skipped;
            inLeft -= skipped;
            *out++ = '?';
            --outLeft;
        }
        result.resize(result.size() - outLeft);
        return result;
    }

private:
    bool IsOpen() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

    iconv_t handle_;
    Measure unconvertible_;
};

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter converter("UTF-8", "CP932", Utf8CharacterLength);
    return converter.Convert(utf8);
}

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local Converter converter("CP932", "UTF-8", [](std::string_view) { return std::size_t{1}; });
    return converter.Convert(cp932);
}

}  // namespace kestrune
