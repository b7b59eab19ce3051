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

/// Tells how many bytes at the front of a text one replacement stands for.
using Measure = std::size_t (*)(std::string_view);

struct Direction {
    const char* From;
    const char* To;
    Measure Unconvertible;
    std::string_view Replacement;
    std::size_t MostPerByte;  ///< The most bytes that one byte of the text becomes, replacements included.
};

std::string_view WideQuestionMark() {
    static constexpr wchar_t kMark = L'?';
    return {reinterpret_cast<const char*>(&kMark), sizeof kMark};
}

class Converter {
public:
    explicit Converter(const Direction& direction)
        : handle_(iconv_open(direction.To, direction.From)), direction_(direction) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    ~Converter() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }

    bool IsOpen() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

    std::string Convert(std::string_view text) {
        std::string result(text.size() * direction_.MostPerByte, '\0');
        char* in = const_cast<char*>(text.data());
        char* out = result.data();
        std::size_t inLeft = text.size();
        std::size_t outLeft = result.size();
        while (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            const std::size_t skipped = direction_.Unconvertible({in, inLeft});
            in += skipped;
            inLeft -= skipped;
            out = std::ranges::copy(direction_.Replacement, out).out;
            outLeft -= direction_.Replacement.size();
        }
        result.resize(result.size() - outLeft);
        return result;
    }

private:
    iconv_t handle_;
    Direction direction_;
};

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    // Two conversions that the C library makes in one step each, so that a character that code page 932 lacks costs
    // one more call. Straight from UTF-8 it costs a conversion anew of all that the library had read ahead of it.
    thread_local Converter reading({"UTF-8", "WCHAR_T", Utf8CharacterLength, WideQuestionMark(), sizeof(wchar_t)});
    thread_local Converter writing({"WCHAR_T", "CP932", [](std::string_view) { return sizeof(wchar_t); }, "?", 1});
    if (IsAscii(utf8) || !reading.IsOpen() || !writing.IsOpen()) {
        return std::string(utf8);
    }
    return writing.Convert(reading.Convert(utf8));
}

std::string Cp932ToUtf8(std::string_view cp932) {
    // A half-width katakana, which grows the most, goes from one byte to three.
    thread_local Converter converter({"CP932", "UTF-8", [](std::string_view) { return std::size_t{1}; }, "?", 3});
    if (IsAscii(cp932) || !converter.IsOpen()) {
        return std::string(cp932);
    }
    return converter.Convert(cp932);
}

}  // namespace kestrune
