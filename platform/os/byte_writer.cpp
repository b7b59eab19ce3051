#include "platform/os/byte_writer.h"

namespace kestrune {

void ByteWriter::PutBytes(ByteView bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::PutZeros(std::size_t count) {
    bytes_.resize(bytes_.size() + count);
}

void ByteWriter::PutBlock(ByteView bytes) {
    Put(static_cast<std::uint32_t>(bytes.size()));
    PutBytes(bytes);
}

}  // namespace kestrune
