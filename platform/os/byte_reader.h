#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/os/bytes.h"

namespace kestrune {

/// A value that a file holds as its own bytes: a number, an enumeration or an array of bytes.
template <typename T>
concept Storable = std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool> && !std::is_pointer_v<T> &&
                   (std::is_scalar_v<T> || alignof(T) == 1);

static_assert(std::endian::native == std::endian::little, "the file formats are read and written in host order");

/// Takes little-endian values off the front of bytes that came from outside. It never reads past their end: a take
/// that does not fit gives zeros or nothing and makes `Ok` false for good, so a parser checks once, when it is done.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : rest_(bytes) {}

    bool Ok() const { return ok_; }
    std::size_t Remaining() const { return rest_.size(); }

    ByteView TakeBytes(std::size_t count) {
        if (count > rest_.size()) {
            ok_ = false;
            rest_ = {};
            return {};
        }
        const ByteView taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    ByteView TakeRest() { return TakeBytes(Remaining()); }
    void Skip(std::size_t count) { TakeBytes(count); }

    template <Storable T>
    T Take() {
        T value{};
        if (const ByteView bytes = TakeBytes(sizeof value); !bytes.empty()) {
            std::memcpy(&value, bytes.data(), sizeof value);
        }
        return value;
    }

    /// Takes one value for each of the fields, in their order.
    template <Storable... T>
    void Read(T&... fields) {
        ((fields = Take<T>()), ...);
    }

    /// A 32-bit length and that many bytes.
    ByteView TakeBlock() { return TakeBytes(Take<std::uint32_t>()); }

    /// A block that holds a text, which ends at its first NUL if it has one.
    std::string TakeString() { return std::string(TextUpToNul(TakeBlock())); }

private:
    ByteView rest_;
    bool ok_ = true;
};

}  // namespace kestrune
