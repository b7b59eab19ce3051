#pragma once

#include <functional>
#include <future>
#include <mutex>

#include <gmock/gmock.h>

#include "engine/port/port_dispatcher.h"
#include "engine/port_behaviours.h"
#include "engine/script/lua_module_list.h"
#include "tests/support/log_lines.h"
#include "tests/support/peer.h"

namespace kestrune::test {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The engine with a plain loop on a thread of its own in place of the window, so that a test can play the peers
/// with blocking calls.
class PortFixture : public testing::Test, private PortHost {
protected:
    static constexpr int kAnyConnection = -1;
    static constexpr std::uint32_t kInstanceId = 0x0012ABCD;

    PortFixture();
    void TearDown() override;

    PortSettings& Settings(int port = 0) { return settings_.Ports[port]; }
    void SetEditor(std::string_view data) { SetSendEditorData(CopyBytes(data)); }
    std::string Editor() { return std::string(AsText(GetSendEditorData())); }

    /// Puts the port under a script. The event functions that it does not define do nothing.
    void UseScript(std::string_view script, int port = 0);
    void UseBareScript(std::string_view script, int port = 0);

    /// Runs `work` on the window's thread, between two notices.
    template <typename Work>
    auto OnWindow(Work work) {
        std::packaged_task task([&] { return work(engine_); });
        auto result = task.get_future();
        Post([&] { task(); });
        return result.get();
    }

    void Start(int port = 0);
    void Send(int port = 0);
    void Stop(int port = 0);
    PortFlags Flags(int port = 0);

    // Each returns when the port is ready for what it gives.
    void StartServer(int port = 0);
    TcpPeer Connect(int port = 0);
    TcpPeer StartAndConnect(int port = 0);
    /// A receive buffer other than 0 is the peer's own, from before it is connected.
    TcpPeer StartAsClient(int port = 0, int receiveBuffer = 0);
    UdpPeer StartAsUdp(int port = 0);

    std::vector<CLogEntry> Entries();
    Lines Log(int port = 0, int connNo = kAnyConnection);
    std::string Traffic(LogEntryKind kind, int port = 0);
    Lines States(int port = 0);
    std::size_t ConnectionCount();
    /// What a script gave `os.exit`, if it called it. The test plays the window, which would now stop the ports.
    std::optional<int> ExitStatus();

    // Each throws, with the log, when the time is up.
    void WaitUntil(const std::function<bool()>& condition);
    void WaitFor(const std::string& line, int times = 1, int port = 0);
    void WaitForTheEnd();

    /// Stops both ports, waits for their threads and forgets what they said.
    void StartAfresh();

    CLuaModuleList modules_;

private:
    Bytes GetSendEditorData() override;
    void SetSendEditorData(Bytes data) override;
    Bytes GetScriptBytes(int port) override;
    void Exit(int status) override;
    void AddLog(CLogEntry entry) override;
    void SetPortState(int port, PortStatus status, std::optional<int> connectionCount) override;
    void OnPortFlagsChanged() override {}
    void OnConnectionsChanged() override {}
    void OnWorkerReleased() override {}

    /// Returns when the task has run.
    void Post(std::function<void()> task);
    void RunWindow(const std::stop_token& stop);

    CCommSet settings_;
    std::mutex lock_;
    Bytes editor_;
    std::array<Bytes, kPortCount> scripts_;
    std::optional<int> exitStatus_;
    std::vector<CLogEntry> entries_;
    std::array<Lines, kPortCount> states_;
    std::packaged_task<void()> task_;

    const PortBehaviours behaviours_{modules_};
    PortDispatcher engine_{settings_, behaviours_, kInstanceId, *this};
    WakeUp taskPosted_;
    std::jthread window_;
};

/// Runs the current test again, in a network of its own that has nothing but a loopback interface, which the shell
/// commands `setUp` prepare. False in there.
bool RanInPrivateNetwork(std::string_view setUp = "ip route add default dev lo");

/// Bytes in which no stretch repeats, so that a lost or swapped piece shows.
std::string Pattern(std::size_t size);

}  // namespace kestrune::test
