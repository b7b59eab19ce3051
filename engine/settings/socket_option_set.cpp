/*
 * Decodes and encodes single slots inside the raw option block, so bytes that no option uses stay
 * as they were loaded.
 */
#include "engine/settings/socket_option_set.h"

#include <algorithm>

#include "platform/os/byte_writer.h"

namespace kestrune {

SocketOptionSet::SocketOptionSet(ByteView block) {
    std::copy_n(block.begin(), std::min(block.size(), block_.size()), block_.begin());
}

SocketOptionSet::Option SocketOptionSet::Get(Slot slot) const {
    ByteReader reader(Block().subspan(OffsetOf(slot)));
    return {.Enabled = reader.Take<std::uint16_t>() != 0, .Value = reader.Take<std::uint16_t>()};
}

void SocketOptionSet::Set(Slot slot, Option option) {
    ByteWriter writer;
    writer.Put(static_cast<std::uint16_t>(option.Enabled), option.Value);
    // Replaces only the first 4 bytes of the slot, for `KeepAlive` bytes 32 to 35.
    std::ranges::copy(writer.Finish(), &block_[OffsetOf(slot)]);
}

}  // namespace kestrune
