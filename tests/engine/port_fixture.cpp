#include "tests/engine/port_fixture.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/os/cp932.h"

namespace kestrune::test {

PortFixture::PortFixture() : window_([this](const std::stop_token& stop) { RunWindow(stop); }) {}

void PortFixture::TearDown() {
    window_.request_stop();
    taskPosted_.Ring();
    window_.join();
    EXPECT_TRUE(engine_.Shutdown(std::chrono::seconds(kPatienceSeconds)));
}

void PortFixture::UseScript(std::string_view script, int port) {
    UseBareScript(fmt::format("function OnConnected() end function OnSendPush() end function OnTimer() end "
                              "function OnReceive() end function OnDisConnected() end {}",
                              script),
                  port);
}

void PortFixture::UseBareScript(std::string_view script, int port) {
    Settings(port).ScriptControl = true;
    const std::lock_guard lock(lock_);
    scripts_[port] = CopyBytes(Utf8ToCp932(script));
}

void PortFixture::Start(int port) {
    OnWindow([port](PortDispatcher& engine) { engine.StartPort(port); });
}

void PortFixture::Send(int port) {
    OnWindow([port](PortDispatcher& engine) { engine.SendPortData(port); });
}

void PortFixture::Stop(int port) {
    OnWindow([port](PortDispatcher& engine) { engine.StopPort(port); });
}

PortFlags PortFixture::Flags(int port) {
    return OnWindow([port](PortDispatcher& engine) { return engine.Flags(port); });
}

void PortFixture::StartServer(int port) {
    Settings(port).CommType = CommType::TcpServer;
    Settings(port).ServerPort = FreePort();
    Start(port);
    WaitUntil([&] { return std::ranges::count(States(port), "listening 0") > 0; });
}

TcpPeer PortFixture::Connect(int port) {
    TcpPeer peer = TcpPeer::Connect(Settings(port).ServerPort);
    WaitUntil([&] {
        const auto connections = OnWindow([](PortDispatcher& engine) { return engine.Connections(); });
        return std::ranges::count(connections, Endpoint{kLoopbackAddress, peer.LocalPort()}, &ConnectionInfo::Endpoint);
    });
    return peer;
}

TcpPeer PortFixture::StartAndConnect(int port) {
    StartServer(port);
    return Connect(port);
}

TcpPeer PortFixture::StartAsClient(int port, int receiveBuffer) {
    TcpListener listener;
    if (receiveBuffer != 0) {
        // An accepted connection has the listener's, and offers the peer a window that fits it.
        EXPECT_EQ(setsockopt(listener.SocketNumber(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer), 0);
    }
    Settings(port).CommType = CommType::TcpClient;
    Settings(port).RemotePort = listener.Port();
    const std::size_t before = ConnectionCount();
    Start(port);
    TcpPeer peer = listener.Accept();
    WaitUntil([&] { return ConnectionCount() > before || !Flags(port).PortRunning; });
    return peer;
}

UdpPeer PortFixture::StartAsUdp(int port) {
    UdpPeer peer;
    Settings(port).CommType = CommType::Udp;
    Settings(port).UdpRemotePort = peer.Port();
    Settings(port).UdpBindPort = FreePort();
    const std::size_t before = ConnectionCount();
    Start(port);
    WaitUntil([&] { return ConnectionCount() > before || !Flags(port).PortRunning; });
    return peer;
}

std::vector<CLogEntry> PortFixture::Entries() {
    const std::lock_guard lock(lock_);
    return entries_;
}

Lines PortFixture::Log(int port, int connNo) {
    const std::lock_guard lock(lock_);
    Lines lines;
    for (const CLogEntry& entry : entries_) {
        if (entry.Port == port && (connNo == kAnyConnection || entry.ConnNo == connNo)) {
            lines.push_back(Spell(entry));
        }
    }
    return lines;
}

std::string PortFixture::Traffic(LogEntryKind kind, int port) {
    const std::lock_guard lock(lock_);
    std::string bytes;
    for (const CLogEntry& entry : entries_) {
        bytes += entry.Port == port && entry.Kind == kind ? AsText(entry.Data) : "";
    }
    return bytes;
}

Lines PortFixture::States(int port) {
    const std::lock_guard lock(lock_);
    return states_[port];
}

std::size_t PortFixture::ConnectionCount() {
    return OnWindow([](PortDispatcher& engine) { return engine.Connections().size(); });
}

void PortFixture::WaitUntil(const std::function<bool()>& condition) {
    if (!Eventually(condition)) {
        throw std::runtime_error(
            fmt::format("waited in vain; the log: {:.2000}", fmt::format("{} {}", Log(0), Log(1))));
    }
}

void PortFixture::WaitFor(const std::string& line, int times, int port) {
    WaitUntil([&] { return std::ranges::count(Log(port), line) >= times; });
}

void PortFixture::WaitForTheEnd() {
    WaitUntil([this] { return OnWindow([](PortDispatcher& engine) { return !engine.HasThreads(); }); });
}

void PortFixture::StartAfresh() {
    Stop(0);
    Stop(1);
    WaitForTheEnd();
    const std::lock_guard lock(lock_);
    entries_.clear();
    states_ = {};
    exitStatus_.reset();
}

Bytes PortFixture::GetSendEditorData() {
    const std::lock_guard lock(lock_);
    return editor_;
}

void PortFixture::SetSendEditorData(Bytes data) {
    const std::lock_guard lock(lock_);
    editor_ = std::move(data);
}

void PortFixture::Exit(int status) {
    const std::lock_guard lock(lock_);
    exitStatus_ = exitStatus_.value_or(status);
}

std::optional<int> PortFixture::ExitStatus() {
    const std::lock_guard lock(lock_);
    return exitStatus_;
}

Bytes PortFixture::GetScriptBytes(int port) {
    const std::lock_guard lock(lock_);
    return scripts_[port];
}

void PortFixture::AddLog(CLogEntry entry) {
    const std::lock_guard lock(lock_);
    entries_.push_back(std::move(entry));
}

void PortFixture::SetPortState(int port, PortStatus status, std::optional<int> connectionCount) {
    constexpr const char* kNames[] = {"none", "waiting", "connecting", "connected", "listening", "accepting"};
    const std::lock_guard lock(lock_);
    states_[port].push_back(kNames[static_cast<int>(status)] +
                            (connectionCount ? fmt::format(" {}", *connectionCount) : ""));
}

void PortFixture::Post(std::function<void()> task) {
    std::future<void> done;
    {
        const std::lock_guard lock(lock_);
        task_ = std::packaged_task<void()>(std::move(task));
        done = task_.get_future();
    }
    taskPosted_.Ring();
    done.get();
}

void PortFixture::RunWindow(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        pollfd watched[] = {{engine_.NoticeDescriptor(), POLLIN, 0}, {taskPosted_.Number(), POLLIN, 0}};
        poll(watched, std::size(watched), -1);
        if (watched[0].revents != 0) {
            engine_.ServeNotices();
        }
        if (watched[1].revents != 0) {
            taskPosted_.Silence();
            std::unique_lock lock(lock_);
            std::packaged_task<void()> task = std::move(task_);
            lock.unlock();
            if (task.valid()) {
                task();
            }
        }
    }
}

bool RanInPrivateNetwork(std::string_view setUp) {
    if (std::getenv("KESTRUNE_PRIVATE_NETWORK")) {
        return false;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = fmt::format(
        "KESTRUNE_PRIVATE_NETWORK=1 unshare -rn sh -c 'ip link set lo up multicast on && {} && "
        "exec \"$0\" --gtest_filter={}.{}' '{}'",
        setUp, test.test_suite_name(), test.name(), GetProgramPath().string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return true;
}

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 1;
    for (char& byte : bytes) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace kestrune::test
