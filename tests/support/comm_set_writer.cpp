/*
 * Lays out a CCommSet as the bytes of a settings file: a 512-byte header, two connection blocks,
 * two action blocks, a display block, and then items whose number depends on the version. Every
 * value goes out in a fixed order, so moving one line shifts everything behind it. Reseal runs
 * last, because the size and the checksum depend on all the other bytes.
 */
#include "tests/support/comm_set_writer.h"

#include <cstring>

#include "engine/settings/comm_set_file.h"
#include "platform/os/byte_writer.h"

namespace kestrune::test {
namespace {

// Each value takes four bytes whatever its own type, and the fold over the comma writes them in
// argument order.
template <typename... Value>
void PutWords(ByteWriter& file, Value... values) {
    (file.Put(static_cast<std::uint32_t>(values)), ...);
}

// Copies the four bytes of the address as they are stored, without turning their order.
std::uint32_t Word(Ipv4Address address) {
    return std::bit_cast<std::uint32_t>(address);
}

void EndBlock(ByteWriter& file) {
    // Fills up to the next multiple of 256, counted from the start of the file. An action block
    // has 15 words, or 60 bytes, so 196 zeros follow. A size that is already a multiple gets 256
    // more.
    file.PutZeros(256 - file.Size() % 256);
}

void PutConnectionBlock(ByteWriter& file, const PortSettings& p) {
    PutWords(file, p.UsePort, p.CommType, p.RecvBufferSize);
    PutWords(file, Word(p.RemoteAddress), p.ClientLocalPort, p.RemotePort, p.ConnectTimeoutOn, p.ReconnectOn,
             p.ConnectTimeoutMs, p.ReconnectIntervalMs);
    PutWords(file, p.ServerPort, p.AcceptQueueSize);
    PutWords(file, p.UdpSendMode, Word(p.UdpRemoteAddress), p.UdpRemotePort, p.UdpBindMode, Word(p.UdpBindAddress),
             p.UdpBindPort, p.UdpIgnoreResetErrors, p.UdpRetryOn, p.UdpRetryIntervalMs, p.UdpRecvBufferSize);
    for (const std::int32_t word : p.SerialSettings) {
        file.Put(word);
    }
    EndBlock(file);
}

void PutActionBlock(ByteWriter& file, const PortSettings& p) {
    PutWords(file, p.RecvTimeoutOn, p.RecvTimeoutMs, p.AutoSendOn, p.AutoSendPeriodMs);
    PutWords(file, p.RandomOn, p.RandomEverySend, p.RandomRefreshSec, p.DisconnectAfterSend, p.DisconnectAfterReceive);
    PutWords(file, p.ReplyOn, p.ReplyTarget, p.ReplyMode, p.ReplyFillByte, p.DllMode, p.ScriptControl);
    EndBlock(file);
}

void PutDisplayBlock(ByteWriter& file, const LogDisplaySettings& display) {
    for (int port = 0; port < kPortCount; ++port) {
        const auto& text = display.LogTextColor[port];
        PutWords(file, display.LogBackColor[port], text[0], text[1], text[2]);
    }
    PutWords(file, display.LogTimeFormat);
    for (const auto& flags : display.LogShowFlags) {
        PutWords(file, flags[0], flags[1], flags[2]);
    }
    EndBlock(file);
}

void PutFlnetBlock(ByteWriter& file, const FlnetNodeInfo& node) {
    std::string name = node.NodeName;
    // The name takes exactly 18 bytes: a shorter one is filled up with NULs, a longer one is cut.
    name.resize(18);
    file.Put(node.Address, node.NodeNumber);
    file.PutBytes(AsBytes(name));
    PutWords(file, node.Area1Top, node.Area1Size, node.Area2Top, node.Area2Size, node.FurtherValue1,
             node.FurtherValue2);
    file.PutZeros(32);
}

void PutItems(ByteWriter& file, std::initializer_list<ByteView> items) {
    for (const ByteView item : items) {
        file.PutBlock(item);
    }
}

}  // namespace

Bytes CommSetFileBytes(const CCommSet& set, std::uint32_t version) {
    const auto& [one, two] = set.Ports;
    ByteWriter file;
    file.PutBytes(AsBytes("kvt"));
    file.PutZeros(13);
    // The version lands at offset 16 and the three zeros at 20, 24 and 28. Reseal fills in the
    // last two.
    PutWords(file, version, 0, 0, 0, set.AutoStart);
    file.PutZeros(476);
    PutConnectionBlock(file, one);
    PutConnectionBlock(file, two);
    PutActionBlock(file, one);
    PutActionBlock(file, two);
    PutDisplayBlock(file, set.Display);
    PutItems(file, {AsBytes(set.SetName), AsBytes(set.Description), one.RandomRegions, two.RandomRegions,
                    AsBytes(one.DllFileName), AsBytes(two.DllFileName), one.DllData, two.DllData, set.SendEditorBytes});
    // Each version adds to the end of what the one before it holds: 102 has the serial data and
    // the markers, but neither scripts nor FL-net blocks.
    if (version >= 101) {
        PutItems(file, {one.SerialData, two.SerialData});
    }
    if (version >= 102) {
        PutItems(file, {set.SendMarkers, set.DetailMarkers, one.SocketOptions.Block(), two.SocketOptions.Block()});
    }
    if (version >= 103) {
        PutItems(file, {one.ScriptText, two.ScriptText});
        PutFlnetBlock(file, one.FlnetNodeInfo);
        PutFlnetBlock(file, two.FlnetNodeInfo);
    }
    Bytes bytes = file.Finish();
    Reseal(bytes);
    return bytes;
}

void Reseal(Bytes& file) {
    const auto store = [&](std::size_t offset, std::uint32_t value) { std::memcpy(&file[offset], &value, 4); };
    store(24, file.size());
    // The checksum is taken while its own field is zero, so that sealing an unchanged file again
    // gives the same value. The size must already be in place, as it is summed too. The file needs
    // at least 32 bytes.
    store(28, 0);
    store(28, XorChecksum(file));
}

}  // namespace kestrune::test
