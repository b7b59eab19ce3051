#pragma once

#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "tests/support/peer.h"

namespace kestrune::test {

/// A peer that sends to a TCP server as fast as it is let and never reads, until its connection breaks, the object
/// goes away or the patience of a test is over.
class Flood {
public:
    explicit Flood(int port) : peer_(TcpPeer::Connect(port)), sender_([this] { Run(); }) {}
    ~Flood() { shutdown(peer_.SocketNumber(), SHUT_RDWR); }

    bool Broken() const { return broken_; }

private:
    void Run() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
        const std::string block(4096, 'f');
        while (!broken_ && std::chrono::steady_clock::now() < end) {
            broken_ = !peer_.Send(block);
        }
    }

    TcpPeer peer_;
    std::atomic<bool> broken_ = false;
    std::jthread sender_;
};

}  // namespace kestrune::test
