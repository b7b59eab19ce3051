#include "bench/traffic/loads.h"

#include <sys/socket.h>

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace kestrune::test {
namespace {

/// A prime, so that neither a lost nor a repeated block can pass for the right one.
constexpr std::size_t kPatternPeriod = 1'000'003;
constexpr std::size_t kChunkSize = 1 << 16;

/// What belongs at that place of an endless stream; at most `kChunkSize` bytes.
std::string_view PatternAt(std::uint64_t offset, std::size_t size) {
    static const std::string pattern = [] {
        std::string bytes(kPatternPeriod, '\0');
        std::ranges::generate(bytes, std::mt19937());
        return bytes + bytes.substr(0, kChunkSize);
    }();
    return std::string_view(pattern).substr(offset % kPatternPeriod, size);
}

/// Reads what has come, up to `most` bytes, and checks it. 0 when the echo has gone.
std::size_t ReadEcho(const TcpPeer& peer, std::uint64_t offset, std::size_t most) {
    char buffer[kChunkSize];
    const ssize_t count = recv(peer.SocketNumber(), buffer, most, 0);
    if (count <= 0) {
        return 0;
    }
    if (std::string_view(buffer, count) != PatternAt(offset, count)) {
        throw std::runtime_error(fmt::format("the echo is wrong after byte {}", offset));
    }
    return count;
}

}  // namespace

Load::Load(Kind kind, int port, int connections) {
    for (int i = 0; i < connections; ++i) {
        // One after the other, or a short queue of callers would make some of them wait for a second.
        TcpPeer peer = TcpPeer::Connect(port);
        peer.Send("?");
        peer.Read(1);
        threads_.emplace_back(kind == Kind::Stream ? &Load::Stream : &Load::MakeRoundTrips, this, std::move(peer));
    }
}

double Load::Rate(std::chrono::milliseconds time) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = Clock::now();
    const std::uint64_t before = count_;
    std::this_thread::sleep_for(time);
    return static_cast<double>(count_ - before) / std::chrono::duration<double>(Clock::now() - start).count();
}

void Load::MakeRoundTrips(TcpPeer peer) {
    for (std::uint64_t offset = 0; GoesOn() && peer.Send(PatternAt(offset, kMessageSize)); ++count_) {
        for (const std::uint64_t end = offset + kMessageSize; offset < end;) {
            const std::size_t count = ReadEcho(peer, offset, end - offset);
            if (count == 0) {
                return;
            }
            offset += count;
        }
    }
}

void Load::Stream(TcpPeer peer) {
    const std::jthread writer([&] {
        for (std::uint64_t offset = 0; GoesOn() && peer.Send(PatternAt(offset, kChunkSize));) {
            offset += kChunkSize;
        }
    });
    for (std::uint64_t offset = 0, count = 0; GoesOn() && (count = ReadEcho(peer, offset, kChunkSize)) > 0;) {
        offset += count;
        count_ += count;
    }
    // Frees a writer that is waiting for room.
    shutdown(peer.SocketNumber(), SHUT_RDWR);
}

void SendDatagrams(const std::stop_token& stop, int port, int perSecond, int count) {
    UdpPeer peer;
    const auto start = Clock::now();
    for (int number = 0; number < count && !stop.stop_requested(); ++number) {
        std::this_thread::sleep_until(start + std::chrono::nanoseconds(std::chrono::seconds(number)) / perSecond);
        peer.SendTo(port, NumberedDatagram(number));
    }
}

std::string NumberedDatagram(int number) {
    return fmt::format("{:0{}}", number, Load::kMessageSize);
}

}  // namespace kestrune::test
