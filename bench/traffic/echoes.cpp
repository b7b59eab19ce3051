/*
 * Starts three echo programs, each on its own port, for the benchmark to load and measure. The
 * Kestrune one gets its settings as files before it starts, is timed until it accepts a
 * connection, and is then operated by key presses like a user's. Its memory and processor time
 * come from the system by process id, and what it received is read back from its log files.
 */
#include "bench/traffic/echoes.h"

#include <ctime>
#include <fstream>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "app/log/log_file.h"
#include "bench/timing.h"
#include "tests/support/comm_set_writer.h"

namespace kestrune::test {
namespace {

constexpr char kEchoScript[] = R"(
function OnReceive(bytes) SendData(bytes) end
function OnConnected() end
function OnDisConnected() end
)";

}  // namespace

NcatEcho::NcatEcho() {
    process_ = desktop_.Start({"ncat", "-l", "127.0.0.1", std::to_string(port_), "-k", "-e", "/bin/cat", "-x", "dump"});
}

// The `exec` puts socat in the shell's place, so that the child process held here is socat itself
// and not a shell around it.
SocatEcho::SocatEcho() {
    // Every load ends with a reset, of which cat would complain.
    process_ = desktop_.Start(
        {"sh", "-c",
         fmt::format("exec socat TCP-LISTEN:{},bind=127.0.0.1,reuseaddr,fork EXEC:cat,nofork 2>/dev/null", port_)});
}

KestruneEcho::KestruneEcho(const Options& options) {
    desktop_.Folder().Write("auto.kvt", AsText(CommSetFileBytes(Settings(options))));
    desktop_.Home().Write("fenwold/kestrune.conf", fmt::format("[CMN]\nAUTO={:d}\n", options.AutoLog));
    // With UDP there is nothing to connect to, so the time then covers no more than starting the
    // process.
    millisecondsToListen_ = Milliseconds([&] {
        // The colon after 1024 sets the soft limit alone; the program can still raise it up to the
        // hard one.
        process_ = desktop_.Start({"prlimit", "--nofile=1024:", KESTRUNE_PROGRAM});
        if (!options.Udp) {
            TcpPeer::Connect(port_);
        }
    });
    desktop_.Activate(" - Kestrune$");
    desktop_.Press({"alt+e", "a"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

CCommSet KestruneEcho::Settings(const Options& options) const {
    CCommSet set;
    auto& [server, client] = set.Ports;
    server.CommType = options.Udp ? CommType::Udp : CommType::TcpServer;
    // One number for all three: the second port, when it is on, calls the first one of the same
    // program.
    server.ServerPort = server.UdpBindPort = client.RemotePort = port_;
    server.AcceptQueueSize = options.Backlog;
    server.UdpRecvBufferSize = 4 << 20;
    server.ReplyOn = !options.Udp;
    server.ReplyMode = ReplyMode::Echo;
    server.ScriptControl = options.Script;
    server.ScriptText = CopyBytes(kEchoScript);
    client.UsePort = client.ReconnectOn = options.SecondPort;
    client.ReconnectIntervalMs = 10;
    return set;
}

double KestruneEcho::ResidentMiB() const {
    double pages = 0;
    // The first field of statm is the total size and the second the resident pages, so the second
    // read overwrites the first. With pages of 4096 bytes, 25600 pages give 100 MiB.
    std::ifstream(fmt::format("/proc/{}/statm", process_->Id())) >> pages >> pages;
    return pages * getpagesize() / (1 << 20);
}

// Time used by all threads of the process since it began; a load is the difference between two
// calls.
double KestruneEcho::ProcessorSeconds() const {
    clockid_t clock{};
    timespec used{};
    clock_getcpuclockid(process_->Id(), &clock);
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

std::vector<std::string> KestruneEcho::LoggedAsReceived() const {
    // There are two files when the hour has turned.
    const std::set<Path> files(std::filesystem::directory_iterator(desktop_.Folder().Root()), {});
    // A directory is listed in no particular order; the set has sorted the files by path.
    std::vector<std::string> received;
    for (const Path& file : files) {
        for (LogFileReader reader(file); const std::optional<CLogEntry> entry = reader.Next();) {
            if (entry->Kind == LogEntryKind::Received) {
                received.emplace_back(AsText(entry->Data));
            }
        }
    }
    return received;
}

bool IsUdpPortBound(int port) {
    try {
        // Tries to take the port itself. When that works, the probe gives it up again on return.
        const UdpPeer probe({kLoopbackAddress, port});
        return false;
    } catch (const std::system_error&) {
        return true;
    }
}

}  // namespace kestrune::test
