/*
 * Checks that a communication set survives the trip to its file format and that damaged, shortened
 * or older files give the right result. A set with telling values is turned into bytes by
 * CommSetFileBytes, changed at known offsets where needed, and read by CCommSet::Load. After a
 * change the file is resealed, since otherwise the checksum would be refused before the check
 * under test is reached.
 */
#include "engine/settings/comm_set.h"

#include <gtest/gtest.h>

#include "tests/support/comm_set_writer.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

/// A set in which no two numbers are alike, so that a field read from the wrong place shows.
CCommSet DistinctSet() {
    CCommSet set;
    set.SetName = "name";
    set.Description = "description";
    set.AutoStart = true;
    set.SendEditorBytes = {1, 0, 2};
    set.SendMarkers = {3};
    set.DetailMarkers = {4};
    set.Display = {{1, 2}, {{{3, 4, 5}, {6, 7, 8}}}, LogTimeFormat::DateAndTime, {{{0, 3, 5}, {1, 9, 14}}}};
    // Runs on from port to port: 27 numbers each, so the first port gets 11 to 37 and the second
    // starts at 38. That keeps the ports apart as well, and the values fit in one byte.
    std::uint8_t next = 10;
    for (PortSettings& p : set.Ports) {
        for (std::int32_t* number :
             {&p.RecvBufferSize, &p.ClientLocalPort, &p.RemotePort, &p.ConnectTimeoutMs, &p.ReconnectIntervalMs,
              &p.ServerPort, &p.AcceptQueueSize, &p.UdpRemotePort, &p.UdpBindPort, &p.UdpRetryIntervalMs,
              &p.UdpRecvBufferSize, &p.RecvTimeoutMs, &p.AutoSendPeriodMs, &p.RandomRefreshSec, &p.SerialSettings[22],
              &p.FlnetNodeInfo.Area2Size, &p.FlnetNodeInfo.FurtherValue2}) {
            *number = ++next;
        }
        for (Ipv4Address* address : {&p.RemoteAddress, &p.UdpRemoteAddress, &p.UdpBindAddress}) {
            address->Octets[3] = ++next;
        }
        for (Bytes* block : {&p.RandomRegions, &p.DllData, &p.SerialData, &p.ScriptText}) {
            *block = {++next};
        }
        p.CommType = CommType::Udp;
        p.UdpBindMode = UdpBindMode::Unbound;
        p.ReplyMode = ReplyMode::FillByte;
        p.ReplyFillByte = ++next;
        p.DllFileName = std::to_string(++next);
        p.SocketOptions.Set(SocketOptionSet::Slot::MulticastTtl, {true, ++next});
        p.FlnetNodeInfo.NodeName = "eighteen-letters-x";
    }
    return set;
}

TEST(CommSetFile, EveryFieldIsReadFromItsPlace) {
    const TempFolder folder;
    CCommSet written = DistinctSet();
    CCommSet read;
    read.SetFilePath = written.SetFilePath = folder / "auto.kvt";
    // Each pass flips one more flag and leaves the earlier ones flipped. Neighbouring passes thus
    // differ in a single flag, and one that is read from the place of another shows up.
    for (bool PortSettings::*flag :
         {&PortSettings::UsePort, &PortSettings::ConnectTimeoutOn, &PortSettings::ReconnectOn,
          &PortSettings::UdpIgnoreResetErrors, &PortSettings::UdpRetryOn, &PortSettings::RecvTimeoutOn,
          &PortSettings::AutoSendOn, &PortSettings::RandomOn, &PortSettings::RandomEverySend,
          &PortSettings::DisconnectAfterSend, &PortSettings::DisconnectAfterReceive, &PortSettings::ReplyOn,
          &PortSettings::DllMode, &PortSettings::ScriptControl}) {
        written.Ports[1].*flag ^= true;
        // Load without an argument reads the file named by SetFilePath, so the bytes have to be on
        // disk first.
        folder.Write("auto.kvt", AsText(CommSetFileBytes(written)));
        EXPECT_EQ(read.Load(), LoadResult::Ok);
        EXPECT_TRUE(read == written);
    }
}

TEST(CommSetFile, AnOlderVersionLeavesTheRestAtItsDefaultsAndTheMarkersAlone) {
    for (const std::uint32_t version : {100, 101, 102}) {
        // Starts from a filled set instead of a new one, so that a field missing from the file has
        // to be reset by Load and cannot pass by having been empty all along.
        CCommSet set = DistinctSet();
        set.SendMarkers = {99};
        ASSERT_EQ(set.Load(CommSetFileBytes(DistinctSet(), version)), LoadResult::Ok);
        // Version 101 has the serial data, and 102 adds the socket options and the markers. With
        // 101, for example, SerialData is filled, SocketOptions has its defaults and SendMarkers
        // is still 99.
        EXPECT_EQ(set.Ports[1].SerialData.empty(), version < 101);
        EXPECT_EQ(set.Ports[1].SocketOptions == SocketOptionSet(), version < 102);
        EXPECT_EQ(set.SendMarkers == Bytes{99}, version < 102);
        EXPECT_TRUE(set.Ports[1].ScriptText.empty());
        EXPECT_EQ(set.Ports[1].FlnetNodeInfo.NodeNumber, 2);
    }
}

TEST(CommSetFile, DamageGivesItsResultCode) {
    // The blocks of the ports start at 512 and are 256 bytes long, so adding 256 to this offset
    // gives the same field of the next block.
    constexpr std::size_t kPort1Type = 512 + 4;
    // The items of variable length follow five such blocks, at 512 + 1280 = 1792. Setting the byte
    // 3 further on to FF makes the first length far larger than the file.
    constexpr std::size_t kFirstItemLength = 512 + 5 * 256;
    const struct {
        std::size_t Offset;
        std::uint8_t Value;
        // False where the change itself must be noticed, as with byte 700, which Reseal would
        // cover up.
        bool Resealed;
        LoadResult Result;
    } cases[] = {
        {3, 'x', true, LoadResult::WrongMagic},
        {4, 'x', true, LoadResult::Ok},
        {16, 99, true, LoadResult::UnknownVersion},
        {16, 104, true, LoadResult::UnknownVersion},
        {27, 1, false, LoadResult::WrongSize},
        {700, 1, false, LoadResult::WrongChecksum},
        {kPort1Type, 3, true, LoadResult::SerialPortUsed},
        {kPort1Type, 4, true, LoadResult::Ok},
        {kPort1Type + 256, 3, true, LoadResult::Ok},
        {kFirstItemLength + 3, 0xFF, true, LoadResult::Truncated},
    };
    for (const auto& [offset, value, resealed, result] : cases) {
        Bytes file = CommSetFileBytes(DistinctSet());
        file[offset] = value;
        if (resealed) {
            Reseal(file);
        }
        EXPECT_EQ(CCommSet().Load(file), result) << offset;
    }
}

TEST(CommSetFile, AFileCutAnywhereFailsAndALongerOneIsRead) {
    const Bytes whole = CommSetFileBytes(DistinctSet());
    CCommSet set;
    for (std::size_t size = 0; size <= whole.size() + 5; ++size) {
        Bytes file = whole;
        // Cuts the file or, past its end, pads it with 55. Extra bytes at the end must do no harm.
        file.resize(size, 0x55);
        // Gives up the spare capacity that a cut leaves behind, so that a read past the end leaves
        // the allocation and a memory checker can notice it.
        file.shrink_to_fit();
        // A shorter file is left as it is and has to be reported as truncated all the same.
        if (size >= 32) {
            Reseal(file);
        }
        ASSERT_EQ(set.Load(file), size < whole.size() ? LoadResult::Truncated : LoadResult::Ok) << size;
    }
}

TEST(CommSetFile, AnyFlagButZeroIsOnAndAnUnreadableFileChangesNothing) {
    constexpr std::size_t kPort1ScriptControl = 512 + 2 * 256 + 56;
    Bytes file = CommSetFileBytes(CCommSet());
    // Sets a bit in the third byte of the flag, which a test of the first byte alone or a
    // comparison with 1 would miss.
    file[kPort1ScriptControl + 2] = 0x40;
    Reseal(file);
    CCommSet set;
    set.Load(file);

    // A folder cannot be read as a file. The flag loaded before has to be still on afterwards.
    set.SetFilePath = "/";
    EXPECT_EQ(set.Load(), LoadResult::Unreadable);
    EXPECT_TRUE(set.Ports[0].ScriptControl);
}

}  // namespace
}  // namespace kestrune::test
