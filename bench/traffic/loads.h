#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/peer.h"

namespace kestrune::test {

using Clock = std::chrono::steady_clock;

/// Traffic against an echo on loopback, from threads of its own. It runs until it is destroyed, the echo goes away, or
/// `kLongest` has passed. A wrong byte ends the whole benchmark.
class Load {
public:
    static constexpr std::chrono::seconds kLongest{120};
    static constexpr std::size_t kMessageSize = 64;

    enum class Kind {
        RoundTrips,  ///< Counts messages, each sent when the one before it is back.
        Stream,      ///< Counts bytes, sent without waiting for them.
    };

    Load(Kind kind, int port, int connections);
    ~Load() { stop_ = true; }

    std::uint64_t Count() const { return count_; }

    /// The count per second over that time, after a short warm-up.
    double Rate(std::chrono::milliseconds time) const;

    /// Returns when the echo has closed every connection.
    void WaitForTheEnd() { threads_.clear(); }

private:
    bool GoesOn() const { return !stop_ && Clock::now() < deadline_; }
    void MakeRoundTrips(TcpPeer peer);
    void Stream(TcpPeer peer);

    const Clock::time_point deadline_ = Clock::now() + kLongest;
    std::atomic<bool> stop_ = false;
    std::atomic<std::uint64_t> count_ = 0;
    std::vector<std::jthread> threads_;
};

/// Sends datagrams at a steady rate, each holding its own number, until `count` are out or a stop is requested.
void SendDatagrams(const std::stop_token& stop, int port, int perSecond, int count);
std::string NumberedDatagram(int number);

}  // namespace kestrune::test
