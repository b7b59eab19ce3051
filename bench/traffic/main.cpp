/*
 * Runs six measurements in turn and prints the results: rates against two other echoes, a flood of
 * datagrams, many connections, memory as the log grows, idle load and start-up time. Each starts
 * echo programs of its own, which end with the function or sooner, so that none inherits the state
 * of another. Four of them also time Stop or watch memory while the traffic or the connections are
 * still there, so the order of steps within a function matters.
 */
#include <fmt/format.h>

#include "bench/timing.h"
#include "bench/traffic/echoes.h"
#include "bench/traffic/loads.h"
#include "platform/os/socket_system.h"

namespace kestrune::test {
namespace {

using namespace std::chrono_literals;
using Options = KestruneEcho::Options;

struct Comparison {
    const char* Name;
    Load::Kind Kind;
    int Connections;
    Options Setup;
    // The wanted ratio to ncat's rate. It is printed beside the measured one and decides nothing.
    double Target;
};

const Comparison kComparisons[] = {
    {"round trips/s, 1 connection", Load::Kind::RoundTrips, 1, {}, 1.3},
    {"  through a Lua script", Load::Kind::RoundTrips, 1, {.Script = true}, 0.8},
    {"  with the automatic log", Load::Kind::RoundTrips, 1, {.AutoLog = true}, 1.0},
    {"round trips/s, 32 connections", Load::Kind::RoundTrips, 32, {}, 0.5},
    {"one stream, MB/s", Load::Kind::Stream, 1, {}, 15},
};

void Compare(const Comparison& row) {
    constexpr int kRuns = 5;
    const KestruneEcho kestrune(row.Setup);
    const NcatEcho ncat;
    const SocatEcho socat;
    const int ports[] = {kestrune.Port(), ncat.Port(), socat.Port()};

    // In turns, so that whatever else the machine is doing slows all three alike.
    std::vector<double> rates[std::size(ports)];
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t echo = 0; echo < std::size(ports); ++echo) {
            // The load is a temporary: its threads are stopped and joined at the end of this
            // statement, so no two loads compete.
            const double rate = Load(row.Kind, ports[echo], row.Connections).Rate(1s);
            rates[echo].push_back(row.Kind == Load::Kind::Stream ? rate / 1e6 : rate);
        }
    }

    // The earlier loads are gone by now, and Stop is to be timed under traffic. The pause lets
    // this one get going.
    Load load(row.Kind, kestrune.Port(), row.Connections);
    std::this_thread::sleep_for(500ms);
    const double stop = Milliseconds([&] {
        kestrune.PressStop();
        // Joins the threads of the load, each of which ends when its connection does.
        load.WaitForTheEnd();
    });
    fmt::print("{:<30} {:>9.0f} {:>9.0f} {:>9.0f} {:>7.2f} {:>7.1f} {:>8.0f}\n", row.Name, Median(rates[0]),
               Median(rates[1]), Median(rates[2]), Median(rates[0]) / Median(rates[1]), row.Target, stop);
}

void CompareWithOtherEchoes() {
    fmt::print("{:<30} {:>9} {:>9} {:>9} {:>7} {:>7} {:>8}\n", "medians of 5 runs", "Kestrune", "ncat -x", "socat",
               "x ncat", "target", "Stop ms");
    for (const Comparison& row : kComparisons) {
        Compare(row);
    }
    fmt::print("Stop is timed from starting xdotool until every peer has seen its connection end.\n\n");
}

void FloodWithDatagrams() {
    constexpr int kRate = 20'000;
    constexpr int kCount = 10 * kRate;
    const KestruneEcho kestrune({.AutoLog = true, .Udp = true});
    // An empty stop token never asks for a stop, so this call returns only after all 200,000
    // datagrams, about ten seconds.
    SendDatagrams({}, kestrune.Port(), kRate, kCount);
    std::this_thread::sleep_for(500ms);
    const std::vector<std::string> logged = kestrune.LoggedAsReceived();
    int inPlace = 0;
    for (int number = 0; number < std::ssize(logged); ++number) {
        // Compares by position, so a single loss counts against everything after it: if number 5
        // is missing, entry 5 holds number 6 and the count stays at 5.
        inPlace += logged[number] == NumberedDatagram(number) ? 1 : 0;
    }

    // The thread passes its own stop token as the first argument. Its destructor requests the stop
    // and joins, which cuts this flood short when the function returns.
    const std::jthread flood(SendDatagrams, kestrune.Port(), kRate, kCount);
    std::this_thread::sleep_for(500ms);
    const double stop = Milliseconds([&] {
        kestrune.PressStop();
        // A UDP socket has no peer that would see it close, so the port is probed until it is
        // free. A result near 5000 ms means that the wait was given up.
        for (const auto deadline = Clock::now() + 5s; IsUdpPortBound(kestrune.Port()) && Clock::now() < deadline;) {
            std::this_thread::sleep_for(1ms);
        }
    });
    fmt::print("{} datagrams/s for 10 s: {} of {} logged in order; Stop {:.0f} ms\n", kRate, inPlace, kCount, stop);
}

void HoldManyConnections() {
    // Well above the soft limit of 1024 descriptors that the program starts with, so it can hold
    // them all only after raising that limit. The backlog is as large, to take the callers in one
    // burst.
    constexpr int kCount = 2000;
    const KestruneEcho kestrune({.Backlog = kCount});
    std::vector<TcpPeer> peers;
    std::generate_n(std::back_inserter(peers), kCount, [&] { return TcpPeer::Connect(kestrune.Port()); });
    // Every peer sends before the first answer is read, so that all the connections have work at
    // once.
    for (int number = 0; number < kCount; ++number) {
        peers[number].Send(NumberedDatagram(number));
    }
    int served = 0;
    for (int number = 0; number < kCount; ++number) {
        served += peers[number].Read(Load::kMessageSize) == NumberedDatagram(number) ? 1 : 0;
    }
    // Taken before Stop, while the connections are still open.
    const double resident = kestrune.ResidentMiB();
    const double stop = Milliseconds([&] {
        kestrune.PressStop();
        std::ranges::for_each(peers, &TcpPeer::ReadToEnd);
    });
    fmt::print("{} connections at once: {} served, {:.0f} MiB resident; Stop {:.0f} ms\n", kCount, served, resident,
               stop);
}

/// What little it grows is the font's cache of glyphs: the detail pane reads the random bytes as ever new kanji.
void LogMillions() {
    const KestruneEcho kestrune({});
    const Load load(Load::Kind::RoundTrips, kestrune.Port(), 4);
    const auto deadline = Clock::now() + Load::kLongest;
    for (const std::uint64_t entries : {100'000, 1'000'000, 2'000'000}) {
        // A round trip makes two log entries, one received and one sent, so 100,000 entries take
        // 50,000 trips. The deadline is needed because the load itself stops after `kLongest` and
        // the count would then stand still.
        while (2 * load.Count() < entries && Clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        fmt::print("after {} entries: {:.1f} MiB resident\n", 2 * load.Count(), kestrune.ResidentMiB());
    }
}

void Idle() {
    constexpr auto kTime = 5s;
    const KestruneEcho kestrune({.SecondPort = true});
    const double before = kestrune.ProcessorSeconds();
    std::this_thread::sleep_for(kTime);
    fmt::print("both ports connected and silent: {:.2f} % of one core\n",
               100 * (kestrune.ProcessorSeconds() - before) / kTime.count());
}

void StartUp() {
    std::vector<double> times(5);
    // Each run starts a fresh program and ends it before the next one starts.
    std::ranges::generate(times, [] { return KestruneEcho({}).MillisecondsToListen(); });
    fmt::print("start to listening: {:.0f} ms\n", Median(times));
}

}  // namespace
}  // namespace kestrune::test

int main() try {
    using namespace kestrune::test;
    // Line by line even into a pipe or a file, so that each result shows as soon as it is there.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    kestrune::StartSocketSystem();
    for (const auto measure :
         {CompareWithOtherEchoes, FloodWithDatagrams, HoldManyConnections, LogMillions, Idle, StartUp}) {
        // An exception here skips the remaining measurements. One thrown on a thread of a load
        // does not reach the handler below but terminates the program.
        measure();
    }
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
