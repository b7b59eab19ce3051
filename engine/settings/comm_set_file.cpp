/*
 * Parses a settings file in one forward pass: a header, a connection block for each port, an
 * action block for each port, a display block, and then items whose number depends on the version.
 * The `ReadField` overloads pick the decoding from a member's type, so the order of arguments in
 * each call is the layout of the file. Parsing goes on after a short read, and the reader is asked
 * for it after the header and at the end.
 */
#include "engine/settings/comm_set_file.h"

#include "platform/os/byte_reader.h"

namespace kestrune {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kMagicSize = 16;
constexpr std::size_t kBlockSize = 256;
constexpr std::size_t kFlnetBlockSize = 80;
constexpr std::size_t kFlnetNameSize = 18;

/// Each version appends items to those of the one before it.
enum Version : std::uint32_t { kFirst = 100, kWithSerialData = 101, kWithMarkers = 102, kWithScripts = 103 };

/// A flag is stored as a word, and any value but 0 means on.
void ReadField(ByteReader& reader, bool& flag) {
    flag = reader.Take<std::int32_t>() != 0;
}

template <Storable T>
void ReadField(ByteReader& reader, T& value) {
    value = reader.Take<T>();
}

template <typename T, std::size_t Count>
void ReadField(ByteReader& reader, std::array<T, Count>& values) {
    // Nested arrays come back to this overload: `LogTextColor` is read port by port, and within a
    // port kind by kind.
    for (T& value : values) {
        ReadField(reader, value);
    }
}

void ReadField(ByteReader& reader, std::string& text) {
    text = reader.TakeString();
}

void ReadField(ByteReader& reader, Bytes& block) {
    block = CopyBytes(reader.TakeBlock());
}

void ReadField(ByteReader& reader, SocketOptionSet& options) {
    options = SocketOptionSet(reader.TakeBlock());
}

// The fold over the comma operator runs from left to right, which keeps the reads in argument
// order.
template <typename... Field>
void ReadFields(ByteReader& reader, Field&... fields) {
    (ReadField(reader, fields), ...);
}

/// Reads the fields from the front of a block of fixed size, whose rest is reserved.
template <typename... Field>
void ReadBlock(ByteReader& file, Field&... fields) {
    // Taking all 256 bytes at once moves `file` to the next block, however few fields are read
    // from this one.
    ByteReader block(file.TakeBytes(kBlockSize));
    ReadFields(block, fields...);
}

struct CommSetFileHeader {
    explicit CommSetFileHeader(ByteReader header) : Magic(TextUpToNul(header.TakeBytes(kMagicSize))) {
        std::uint32_t unused = 0;
        // The word between version and size is read only to step over it. The checksum then lies
        // at offset 28 (16 + 3 * 4), a multiple of 4, as `Check` needs for the field to cancel
        // out.
        ReadFields(header, Version, unused, FileSize, Checksum, AutoStart);
    }

    LoadResult Check(ByteView file) const {
        if (Magic != "kvt") {
            return LoadResult::WrongMagic;
        }
        if (Version < kFirst || Version > kWithScripts) {
            return LoadResult::UnknownVersion;
        }
        // Compared before the checksum, so a file that was cut or extended reports `WrongSize`.
        if (FileSize != file.size()) {
            return LoadResult::WrongSize;
        }
        // The field was zero when the sum was taken, so a sound file's sum cancels out with it.
        return XorChecksum(file) == 0 ? LoadResult::Ok : LoadResult::WrongChecksum;
    }

    // Only a view: the bytes it was taken from must outlive the header.
    std::string_view Magic;
    std::uint32_t Version = 0;
    std::uint32_t FileSize = 0;
    std::uint32_t Checksum = 0;
    bool AutoStart = false;
};

void ReadConnectionBlock(ByteReader& file, PortSettings& port) {
    ReadBlock(file, port.UsePort, port.CommType, port.RecvBufferSize, port.RemoteAddress, port.ClientLocalPort,
              port.RemotePort, port.ConnectTimeoutOn, port.ReconnectOn, port.ConnectTimeoutMs, port.ReconnectIntervalMs,
              port.ServerPort, port.AcceptQueueSize, port.UdpSendMode, port.UdpRemoteAddress, port.UdpRemotePort,
              port.UdpBindMode, port.UdpBindAddress, port.UdpBindPort, port.UdpIgnoreResetErrors, port.UdpRetryOn,
              port.UdpRetryIntervalMs, port.UdpRecvBufferSize, port.SerialSettings);
}

void ReadActionBlock(ByteReader& file, PortSettings& port) {
    // These three bytes fill up the word that the single byte of `ReplyFillByte` begins, so
    // `DllMode` starts on the next word.
    std::array<std::uint8_t, 3> reserved{};
    ReadBlock(file, port.RecvTimeoutOn, port.RecvTimeoutMs, port.AutoSendOn, port.AutoSendPeriodMs, port.RandomOn,
              port.RandomEverySend, port.RandomRefreshSec, port.DisconnectAfterSend, port.DisconnectAfterReceive,
              port.ReplyOn, port.ReplyTarget, port.ReplyMode, port.ReplyFillByte, reserved, port.DllMode,
              port.ScriptControl);
}

void ReadDisplayBlock(ByteReader& file, LogDisplaySettings& display) {
    ReadBlock(file, display.LogBackColor[0], display.LogTextColor[0], display.LogBackColor[1], display.LogTextColor[1],
              display.LogTimeFormat, display.LogShowFlags);
}

void ReadFlnetBlock(ByteReader& file, FlnetNodeInfo& node) {
    ByteReader block(file.TakeBytes(kFlnetBlockSize));
    ReadFields(block, node.Address, node.NodeNumber);
    // The name takes 18 bytes however short it is, so it is cut out here instead of going through
    // the string overload.
    node.NodeName = TextUpToNul(block.TakeBytes(kFlnetNameSize));
    ReadFields(block, node.Area1Top, node.Area1Size, node.Area2Top, node.Area2Size, node.FurtherValue1,
               node.FurtherValue2);
}

void ReadItems(ByteReader& file, std::uint32_t version, CCommSet& set) {
    auto& [port1, port2] = set.Ports;
    ReadFields(file, set.SetName, set.Description, port1.RandomRegions, port2.RandomRegions, port1.DllFileName,
               port2.DllFileName, port1.DllData, port2.DllData, set.SendEditorBytes);
    // The version checks add up: version 102 passes this one and the next but not the last, so its
    // scripts keep the values that the set came with.
    if (version >= kWithSerialData) {
        ReadFields(file, port1.SerialData, port2.SerialData);
    }
    if (version >= kWithMarkers) {
        ReadFields(file, set.SendMarkers, set.DetailMarkers, port1.SocketOptions, port2.SocketOptions);
    }
    if (version >= kWithScripts) {
        ReadFields(file, port1.ScriptText, port2.ScriptText);
        ReadFlnetBlock(file, port1.FlnetNodeInfo);
        ReadFlnetBlock(file, port2.FlnetNodeInfo);
    }
}

}  // namespace

LoadResult ReadCommSetFile(ByteView file, CCommSet& set) {
    ByteReader reader(file);
    const CommSetFileHeader header(ByteReader(reader.TakeBytes(kHeaderSize)));
    // A file of fewer than 512 bytes ends here, before its header fields are judged.
    if (!reader.Ok()) {
        return LoadResult::Truncated;
    }
    if (const LoadResult result = header.Check(file); result != LoadResult::Ok) {
        return result;
    }

    // The first change to the set: a failure above leaves it as the caller passed it.
    set.AutoStart = header.AutoStart;
    for (PortSettings& port : set.Ports) {
        ReadConnectionBlock(reader, port);
        // Serial settings on a port that is not in use are accepted. If port 1 fails here, the
        // block of port 2 is not read.
        if (port.UsePort && port.CommType == CommType::Serial) {
            return LoadResult::SerialPortUsed;
        }
    }
    for (PortSettings& port : set.Ports) {
        ReadActionBlock(reader, port);
    }
    ReadDisplayBlock(reader, set.Display);
    ReadItems(reader, header.Version, set);
    // A short read among the items shows only here, after the members have been assigned.
    return reader.Ok() ? LoadResult::Ok : LoadResult::Truncated;
}

std::uint32_t XorChecksum(ByteView bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Widening comes before the shift, so a high byte moved up by 24 bits stays unsigned. The
        // bytes 01 02 03 04 05 give 0x04030201 ^ 0x05 = 0x04030204.
        sum ^= std::uint32_t{bytes[i]} << (i % 4 * 8);
    }
    return sum;
}

}  // namespace kestrune
