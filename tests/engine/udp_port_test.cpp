/*
 * Drives UDP ports through the port fixture and compares what they send, hear and log with what
 * plain UDP peers see. A test fills in the settings, starts the port, exchanges datagrams and then
 * waits for log lines or for the end of the port before it looks at the whole log. In the log, ">"
 * marks what was sent, "<" what was received, and a bare number a message, with an error code
 * after a colon. Tests that go through several cases call StartAfresh between them, so that the
 * next case begins with an empty log. Ports that broadcast or multicast are tested in a class of
 * their own.
 */
#include "tests/engine/port_fixture.h"

namespace kestrune::test {
namespace {

using UdpPort = PortFixture;

TEST_F(UdpPort, LogsTheSourceButRepliesToItsDestination) {
    Settings().ReplyOn = true;
    Settings().ReplyMode = ReplyMode::Echo;
    Settings().UdpRecvBufferSize = 1 << 16;
    auto destination = StartAsUdp();
    UdpPeer stranger;

    // The stranger is not the peer that the port was set up to send to, so an echo that turns up
    // at the destination shows that the sender's address was not used for the reply.
    stranger.SendTo(Settings().UdpBindPort, "abc");
    EXPECT_EQ(destination.Receive(), "abc");
    Stop();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "<abc", ">abc", "10011"));
    EXPECT_THAT(States(), ElementsAre("waiting", "connected", "none"));
    // Entry 0 is the start message, so entry 1 is the datagram received, which names the stranger,
    // and entry 2 is the echo, which names no peer.
    EXPECT_EQ(Entries().at(1).PeerAddress, kLoopbackAddress);
    EXPECT_EQ(Entries().at(1).PeerPort, stranger.Port());
    EXPECT_EQ(Entries().at(2).PeerPort, CLogEntry::kNoPeer);
}

TEST_F(UdpPort, BindsToAGivenAddressOrNotAtAll) {
    SetEditor("hello");
    Settings().UdpBindAddress = {{127, 0, 0, 2}};
    for (const UdpBindMode mode : {UdpBindMode::GivenAddress, UdpBindMode::Unbound}) {
        Settings().UdpBindMode = mode;
        auto peer = StartAsUdp();
        Send();
        peer.Receive();
        const Endpoint given{Settings().UdpBindAddress, Settings().UdpBindPort};
        EXPECT_EQ(peer.Source() == given, mode == UdpBindMode::GivenAddress);
        // The answer goes to whatever source the port showed, so the unbound case also proves that
        // replies reach a port whose number the system chose.
        peer.SendTo(peer.Source(), "back");
        WaitFor("<back");
        StartAfresh();
    }
}

TEST_F(UdpPort, AnEmptyOrOverlongDatagramEndsIt) {
    // Four bytes fill this buffer exactly and still pass, so "1234" is logged. Five bytes no
    // longer fit and end the port with an error, and an empty datagram ends it with a message that
    // has no error code.
    Settings().RecvBufferSize = 4;
    for (const auto& [datagram, line] : {std::pair("", "10023"), std::pair("12345", "10022:10040")}) {
        auto peer = StartAsUdp();
        peer.SendTo(Settings().UdpBindPort, "1234");
        peer.SendTo(Settings().UdpBindPort, datagram);
        WaitForTheEnd();
        EXPECT_THAT(Log(), ElementsAre("10001", "<1234", line, "10002"));
        StartAfresh();
    }
}

TEST_F(UdpPort, PortUnreachableFailsAReceiveAndNeverASend) {
    SetEditor("x");
    // The peer returned here is dropped at once, which closes its socket. From then on nobody
    // listens at the destination, and the datagrams sent there are refused.
    StartAsUdp();
    // Twenty sends in a row give the refusal of an early one time to come back before a later one
    // is made. That later send must not be the one that reports it.
    OnWindow([](PortDispatcher& engine) {
        for (int i = 0; i < 20; ++i) {
            engine.SendPortData(0);
        }
    });
    WaitFor(">x", 20);
    WaitFor("10022:10054");
    // A datagram that is still heard after the failed receive shows that the port outlived the
    // error. With UdpIgnoreResetErrors off, as below, the same error ends it.
    UdpPeer().SendTo(Settings().UdpBindPort, "alive");
    WaitFor("<alive");
    EXPECT_THAT(Log(), Not(Contains(testing::StartsWith("10021"))));
    StartAfresh();

    Settings().UdpIgnoreResetErrors = false;
    StartAsUdp();
    Send();
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", ">x", "10022:10054", "10002"));
}

TEST_F(UdpPort, ABurstOfPortUnreachableLeavesRoomForWhatArrives) {
    // The script takes the length of the editor's data as its signal: one byte starts the 2000
    // sends, two bytes let OnConnected return. Until then the refusals of those sends can pile up.
    UseScript(R"(
        function OnConnected()
            repeat until #GetEditorData() == 1
            for i = 1, 2000 do SendData('x') end
            Logput(1, 'sent')
            repeat until #GetEditorData() == 2
        end)");
    StartAsUdp();
    SetEditor("1");
    WaitFor("10039 sent");
    // These are sent while the script still waits in OnConnected, after the burst. All twenty have
    // to be logged, so none may be crowded out by the errors.
    for (int i = 0; i < 20; ++i) {
        UdpPeer().SendTo(Settings().UdpBindPort, "heard");
    }
    SetEditor("22");

    WaitFor("<heard", 20);
    WaitFor("10022:10054");
}

TEST_F(UdpPort, ADatagramThatCannotBeSentEndsIt) {
    // An IPv4 packet holds at most 65535 bytes, of which 20 go to the IP header and 8 to the UDP
    // header. That leaves 65507, so this datagram is one byte too long.
    SetEditor(Pattern(65508));
    StartAsUdp();
    Send();
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", ">65508 bytes", "10021:10040", "10002"));
    StartAfresh();

    SetEditor("x");
    // No UDP port lies above 65535. Start is called directly because StartAsUdp would point the
    // port at a peer of its own.
    Settings().UdpRemotePort = 70000;
    Start();
    WaitUntil([&] { return ConnectionCount() == 1; });
    Send();
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", ">x", "10021:10022", "10002"));
}

TEST_F(UdpPort, ADatagramThatTheLinkKeepsDroppingFailsAfterAFewTries) {
    // The link queues less than the datagram's fragments, so the system drops one of them at every try.
    if (RanInPrivateNetwork("ip link set lo mtu 1500 && ip route add default dev lo && "
                            "tc qdisc add dev lo root tbf rate 100kbit burst 1600 limit 3000")) {
        return;
    }
    // With the 8-byte UDP header this makes 8008 bytes, or six fragments of at most 1480 bytes
    // each, against a queue of 3000 bytes.
    SetEditor(Pattern(8000));
    StartAsUdp();
    Send();
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", ">8000 bytes", "10021:10055", "10002"));
}

TEST_F(UdpPort, RetriesUntilItsPortIsFree) {
    // Held in an optional so that the socket can be closed in the middle of the test, which frees
    // the port number.
    std::optional<UdpPeer> occupant(std::in_place, Endpoint{kLoopbackAddress, FreePort()});
    Settings().CommType = CommType::Udp;
    Settings().UdpBindPort = occupant->Port();
    Settings().UdpRetryOn = true;
    Settings().UdpRetryIntervalMs = 2;
    Start();
    // Two failures show that the port goes on trying, and does not just try once more.
    WaitFor("10016:10048", 2);

    occupant.reset();

    WaitUntil([&] { return ConnectionCount() == 1; });
    EXPECT_TRUE(Flags().SendEnabled);
}

/// Broadcasts and multicasts must not leave the machine, so each of these tests runs in a private network.
class UdpGroups : public PortFixture {
protected:
    static constexpr Ipv4Address kGroup{{239, 1, 2, 3}};

    void StartUdp(UdpSendMode mode, int remotePort, int port = 0) {
        Settings(port).CommType = CommType::Udp;
        Settings(port).UdpSendMode = mode;
        Settings(port).UdpRemotePort = remotePort;
        // Read before the start, so that a port that connects at once still counts as a rise, and
        // a connection of the other port is not taken for this one's.
        const std::size_t before = ConnectionCount();
        Start(port);
        // A port that fails to start adds no connection, so the wait also ends when the port no
        // longer runs.
        WaitUntil([&] { return ConnectionCount() > before || !Flags(port).PortRunning; });
    }
};

TEST_F(UdpGroups, Broadcasts) {
    if (RanInPrivateNetwork()) {
        return;
    }
    UdpPeer listener({kBroadcastAddress, 5000});
    SetEditor("to all");
    StartUdp(UdpSendMode::Broadcast, 5000);
    Send();

    EXPECT_EQ(listener.Receive(), "to all");
}

TEST_F(UdpGroups, JoinsItsGroupWhenItIsBound) {
    if (RanInPrivateNetwork()) {
        return;
    }
    UdpPeer member({kGroup, 5000});
    UdpPeer sender;
    SetEditor("from the port");
    Settings().UdpRemoteAddress = kGroup;
    Settings().UdpBindPort = 6000;
    for (const UdpBindMode mode : {UdpBindMode::AnyAddress, UdpBindMode::GivenAddress}) {
        Settings().UdpBindMode = mode;
        StartUdp(UdpSendMode::Multicast, 5000);
        // Sent before the datagram to the group and from the same socket, so once that one is
        // logged, a missing line for this one means that it was not heard, not that it is late.
        sender.SendTo({{{127, 0, 0, 2}}, 6000}, "to another address");
        sender.SendTo({kGroup, 6000}, "to the group");
        WaitFor("<to the group");
        // The count is compared with a truth value: exactly one line when bound to any address,
        // none when bound to a given one.
        EXPECT_EQ(std::ranges::count(Log(), "<to another address"), mode == UdpBindMode::AnyAddress);
        StartAfresh();
    }

    // An unbound port joins no group, so the listening peer has to join by itself to get what the
    // port sends.
    member.Join(kGroup);
    Settings().UdpBindMode = UdpBindMode::Unbound;
    Settings().SocketOptions.Set(SocketOptionSet::Slot::MulticastTtl, {true, 0});
    Settings().SocketOptions.Set(SocketOptionSet::Slot::MulticastLoop, {true, 0});
    StartUdp(UdpSendMode::Multicast, 5000);
    Send();
    EXPECT_EQ(member.Receive(), "from the port");
    EXPECT_THAT(Log(), ElementsAre("10001", "30007", "30009", ">from the port"));
}

TEST_F(UdpGroups, PortsOnTwoAddressesOfOnePortEachHearTheirOwnAndWhatIsForAll) {
    // Without a default route, only a port that is bound to an address can send to all.
    if (RanInPrivateNetwork("true")) {
        return;
    }
    struct Case {
        UdpSendMode Mode;
        bool ReusesAddress;
    };
    UdpPeer stranger({{{127, 0, 0, 3}}, 0});
    for (const auto [mode, reuses] : {Case{UdpSendMode::Broadcast, false}, Case{UdpSendMode::Multicast, false},
                                      Case{UdpSendMode::Multicast, true}}) {
        for (const int port : {0, 1}) {
            Settings(port).UdpBindMode = UdpBindMode::GivenAddress;
            Settings(port).UdpBindAddress = {{127, 0, 0, static_cast<std::uint8_t>(port + 1)}};
            Settings(port).UdpBindPort = 5000;
            Settings(port).UdpRemoteAddress = kGroup;
            Settings(port).SocketOptions.Set(SocketOptionSet::Slot::ReuseAddress, {reuses, 0});
            StartUdp(mode, 5000, port);
        }
        SetEditor("from the first");
        Send(0);
        SetEditor("from the second");
        Send(1);
        stranger.SendTo({Settings(0).UdpBindAddress, 5000}, "for the first");
        stranger.SendTo({Settings(1).UdpBindAddress, 5000}, "for the second");
        stranger.SendTo({{{127, 255, 255, 255}}, 5000}, "for both");
        for (const int port : {0, 1}) {
            WaitFor(port == 0 ? "<for the first" : "<for the second", 1, port);
            WaitFor("<for both", 1, port);
            WaitFor("<from the first", 1, port);
            WaitFor("<from the second", 1, port);
        }
        // The logs are compared only after both ports have ended, so a datagram heard twice or by
        // the wrong port shows up as a surplus line.
        Stop(0);
        Stop(1);
        WaitForTheEnd();

        // Each heard once, and what was for the other port not at all.
        for (const int port : {0, 1}) {
            const std::string own = port == 0 ? "first" : "second";
            Lines expected = {
                "10001", ">from the " + own, "<from the first", "<from the second", "<for the " + own, "<for both",
                "10011"};
            if (reuses) {
                expected.push_back("30001");
            }
            // Datagrams from different senders may arrive in any order, so only the set of lines
            // is fixed.
            EXPECT_THAT(Log(port), testing::UnorderedElementsAreArray(expected));
        }
        StartAfresh();
    }
}

TEST_F(UdpGroups, HearsTheBroadcastOfItsNetworkWhenItsAddressWasGivenNone) {
    // Such an address reports itself as its broadcast address; the system still takes the network's for one.
    if (RanInPrivateNetwork("ip link add outer type veth peer name inner && ip link set outer up && "
                            "ip link set inner up && ip address add 10.41.0.3/24 dev outer")) {
        return;
    }
    Settings().UdpBindMode = UdpBindMode::GivenAddress;
    Settings().UdpBindAddress = {{10, 41, 0, 3}};
    Settings().UdpBindPort = 5000;
    StartUdp(UdpSendMode::Unicast, 5000);
    UdpPeer stranger({kAnyAddress, 0});
    stranger.SendTo({{{10, 41, 0, 255}}, 5000}, "for the network");
    stranger.SendTo({Settings().UdpBindAddress, 5000}, "for the port");

    WaitFor("<for the port");
    WaitFor("<for the network");
}

TEST_F(UdpGroups, AnAddressThatIsNoGroupCannotBeJoined) {
    // The test leaves UdpRemoteAddress alone, so the multicast port has no group address to join.
    // It ends at the failed join, before it sends anything.
    Settings().UdpBindPort = 0;
    StartUdp(UdpSendMode::Multicast, 5000);

    EXPECT_THAT(Log(), ElementsAre("10001", "10033:10022", "10002"));
}

}  // namespace
}  // namespace kestrune::test
