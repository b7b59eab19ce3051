#include "engine/log/log_entry.h"

#include <gtest/gtest.h>

#include "platform/os/cp932.h"

namespace kestrune::test {
namespace {

TEST(LogEntry, HasTheByteFormThatLogFilesStore) {
    const CLogEntry entry{.Number = 1,
                          .Port = 1,
                          .Kind = LogEntryKind::Received,
                          .ConnNo = 4,
                          .MessageId = MessageId::SocketStarted,
                          .ErrorCode = 6,
                          .RouteTarget = RouteTarget::AllOfPort2,
                          .Reserved = 8,
                          .Time = {2024, 3, 2, 5, 14, 37, 9, 999},
                          .Data = {0xAB},
                          .PeerAddress = {{192, 168, 0, 5}},
                          .PeerPort = 5000};
    const Bytes stored = {1,    0,    0, 0, 1,    0,    0, 0, 2,  0, 0,  0, 4, 0, 0,    0,  //
                          0x11, 0x27, 0, 0, 6,    0,    0, 0, 2,  0, 0,  0, 8, 0, 0,    0,  //
                          192,  168,  0, 5, 0x88, 0x13, 0, 0,                               //
                          0xE8, 7,    3, 0, 2,    0,    5, 0, 14, 0, 37, 0, 9, 0, 0xE7, 3, 0xAB};

    EXPECT_EQ(entry.ToBytes(), stored);
    EXPECT_EQ(CLogEntry::FromBytes(stored), entry);
    EXPECT_EQ(CLogEntry::FromBytes(ByteView(stored).first(56)).value().Data, Bytes());
    EXPECT_FALSE(CLogEntry::FromBytes(ByteView(stored).first(55)));
}

TEST(MessageCatalogue, GivesCodePage932AndNothingForAnUnknownNumber) {
    EXPECT_EQ(GetMessageText(MessageId::ExportSent), "\x91\x97\x90\x4D");
    EXPECT_EQ(Cp932ToUtf8(GetMessageText(MessageId{21001})), "FL-net接続開始");
    for (const int id : {-1, 0, 10043, 13065, 30010}) {
        EXPECT_EQ(GetMessageText(MessageId{id}), "") << id;
    }
}

}  // namespace
}  // namespace kestrune::test
