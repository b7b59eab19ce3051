#pragma once

#include <utility>

#include "platform/os/byte_reader.h"

namespace kestrune {

/// Builds the bytes that a `ByteReader` takes apart.
class ByteWriter {
public:
    template <Storable... T>
    void Put(const T&... values) {
        (PutBytes({reinterpret_cast<const std::uint8_t*>(&values), sizeof values}), ...);
    }

    void PutBytes(ByteView bytes);
    void PutZeros(std::size_t count);

    /// A 32-bit length and the bytes.
    void PutBlock(ByteView bytes);

    std::size_t Size() const { return bytes_.size(); }

    /// Hands over what was written and leaves the writer empty.
    Bytes Finish() { return std::exchange(bytes_, {}); }

private:
    Bytes bytes_;
};

}  // namespace kestrune
