#include "editors/hex/data_analysis.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include "platform/os/byte_reader.h"

namespace kestrune {
namespace {

template <typename Number>
std::string ValueText(ByteView bytes) {
    const auto value = ByteReader(bytes).Take<Number>();
    if constexpr (std::is_floating_point_v<Number>) {
        return fmt::sprintf("%f", static_cast<double>(value));
    } else {
        return std::to_string(value);
    }
}

struct Reading {
    std::size_t Size;
    const char* Name;
    std::string (*Value)(ByteView littleEndian);
};

template <typename Number>
constexpr Reading As(const char* name) {
    return {sizeof(Number), name, ValueText<Number>};
}

constexpr Reading kReadings[] = {
    As<std::int8_t>("char"),   As<std::uint8_t>("unsigned char"),
    As<std::int16_t>("short"), As<std::uint16_t>("unsigned short"),
    As<std::int32_t>("long"),  As<std::uint32_t>("unsigned long"),
    As<float>("float"),        As<double>("double"),
};

std::string ValueLines(const std::string& order, ByteView littleEndian) {
    std::string lines;
    for (const Reading& reading : kReadings) {
        if (reading.Size == littleEndian.size()) {
            lines += fmt::format("{:<20}:{}\r\n", order + reading.Name, reading.Value(littleEndian));
        }
    }
    return lines;
}

}  // namespace

std::string AnalyzeData(ByteIndex position, ByteView fromCaret) {
    std::string text = fmt::format("Cursor Position(Dec):{0}\r\nCursor Position(Hex):{0:08X}\r\n\r\n", position);
    for (std::size_t size = 1; size <= std::min<std::size_t>(fromCaret.size(), kAnalyzedBytes); size *= 2) {
        const ByteView bytes = fromCaret.first(size);
        text += fmt::format("{}Byte [0x{:02X}]\r\n", size, fmt::join(bytes, ""));
        text += size == 1 ? ValueLines("", bytes)
                          : ValueLines("L:", bytes) + ValueLines("B:", Bytes(bytes.rbegin(), bytes.rend()));
        text += "\r\n";
    }
    return text;
}

}  // namespace kestrune
