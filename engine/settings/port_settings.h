#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/log/log_entry.h"
#include "engine/settings/socket_option_set.h"
#include "platform/os/ipv4_address.h"

namespace kestrune {

// A settings file can put any number into these, so their users have an answer for the ones without a name.
enum class CommType : std::int32_t { None = -1, TcpClient = 0, TcpServer = 1, Udp = 2, Serial = 3, Flnet = 4 };
enum class UdpSendMode : std::int32_t { Unicast = 0, Broadcast = 1, Multicast = 2 };
enum class UdpBindMode : std::int32_t { AnyAddress = 0, Unbound = 1, GivenAddress = 2 };
enum class ReplyMode : std::int32_t { EditorData = 0, Echo = 1, FillByte = 2 };

/// Reserved: a settings file carries it and nothing uses it.
struct FlnetNodeInfo {
    Ipv4Address Address = kLoopbackAddress;
    std::uint16_t NodeNumber = 1;
    std::string NodeName;
    std::int32_t Area1Top = 0;
    std::int32_t Area1Size = 8;
    std::int32_t Area2Top = 0;
    std::int32_t Area2Size = 128;
    std::int32_t FurtherValue1 = 200;
    std::int32_t FurtherValue2 = 50;

    bool operator==(const FlnetNodeInfo&) const = default;
};

/// How one port connects and what it does on its own. Texts are code page 932.
struct PortSettings {
    bool UsePort = false;
    kestrune::CommType CommType = CommType::TcpClient;
    std::int32_t RecvBufferSize = 4096;  ///< The most that one receive reads.
    SocketOptionSet SocketOptions;

    // TCP client
    Ipv4Address RemoteAddress = kLoopbackAddress;
    std::int32_t ClientLocalPort = 0;  ///< 0 binds nothing.
    std::int32_t RemotePort = 1024;
    bool ConnectTimeoutOn = false;
    bool ReconnectOn = false;
    std::int32_t ConnectTimeoutMs = 2000;
    std::int32_t ReconnectIntervalMs = 1000;

    // TCP server
    std::int32_t ServerPort = 1024;
    std::int32_t AcceptQueueSize = 5;

    // UDP
    kestrune::UdpSendMode UdpSendMode = UdpSendMode::Unicast;
    Ipv4Address UdpRemoteAddress = kLoopbackAddress;
    std::int32_t UdpRemotePort = 1024;
    kestrune::UdpBindMode UdpBindMode = UdpBindMode::AnyAddress;
    Ipv4Address UdpBindAddress = kLoopbackAddress;
    std::int32_t UdpBindPort = 1024;
    bool UdpIgnoreResetErrors = true;
    bool UdpRetryOn = false;
    std::int32_t UdpRetryIntervalMs = 3000;
    std::int32_t UdpRecvBufferSize = 0;  ///< The socket's own buffer; 0 leaves it to the system.

    // Automatic actions
    bool RecvTimeoutOn = false;
    std::int32_t RecvTimeoutMs = 5000;
    bool AutoSendOn = false;
    std::int32_t AutoSendPeriodMs = 3000;
    bool RandomOn = false;
    bool RandomEverySend = false;
    std::int32_t RandomRefreshSec = 10;
    Bytes RandomRegions;  ///< `RandomRegion` records, one after the other.
    bool DisconnectAfterSend = false;
    bool DisconnectAfterReceive = false;
    bool ReplyOn = false;
    RouteTarget ReplyTarget = RouteTarget::ThisConnection;
    kestrune::ReplyMode ReplyMode = ReplyMode::EditorData;
    std::uint8_t ReplyFillByte = 0;

    // In place of the automatic actions; the extension wins when both are on.
    bool DllMode = false;
    std::string DllFileName;
    Bytes DllData;
    bool ScriptControl = false;
    Bytes ScriptText;  ///< Goes to the port's script pane when the set is loaded; connections read the pane.

    // Reserved: a settings file carries them and nothing uses them.
    std::array<std::int32_t, 23> SerialSettings = {0, 9600, 0, 0, 0, 0, 0, 0,    32,   2048, 2048, 0,
                                                   0, 0,    0, 0, 0, 0, 0, 2048, 2048, 17,   19};
    Bytes SerialData;
    kestrune::FlnetNodeInfo FlnetNodeInfo;

    bool operator==(const PortSettings&) const = default;
};

}  // namespace kestrune
