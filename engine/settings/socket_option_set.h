#pragma once

#include <array>
#include <cstdint>

#include "platform/os/bytes.h"

namespace kestrune {

/// The socket options of one port, slot by slot as a settings file stores them.
class SocketOptionSet {
public:
    enum class Slot { Ttl = 0, ReuseAddress = 1, KeepAlive = 2, MulticastTtl = 3, MulticastLoop = 4 };

    struct Option {
        bool Enabled = false;
        std::uint16_t Value = 0;  ///< A TTL itself; for a switch the index in the list "TRUE", "FALSE".

        bool operator==(const Option&) const = default;
    };

    SocketOptionSet() = default;

    /// A longer block is cut, a shorter one filled up with zeros.
    explicit SocketOptionSet(ByteView block);

    Option Get(Slot slot) const;
    void Set(Slot slot, Option option);

    ByteView Block() const { return block_; }

    bool operator==(const SocketOptionSet&) const = default;

private:
    static constexpr std::size_t kSlotSize = 16;
    static constexpr std::size_t kSlotCount = 64;

    static std::size_t OffsetOf(Slot slot) { return static_cast<std::size_t>(slot) * kSlotSize; }

    std::array<std::uint8_t, kSlotCount * kSlotSize> block_{};
};

}  // namespace kestrune
