#pragma once

#include "engine/port/transport.h"
#include "platform/os/tcp_socket.h"

namespace kestrune {

/// A connected TCP socket, which it owns.
class TcpTransport final : public Transport {
public:
    explicit TcpTransport(TcpSocket socket) : socket_(std::move(socket)) {}

    const Socket& TheSocket() const override { return socket_; }
    SendResult Send(ByteView bytes) override { return socket_.Send(bytes); }
    ReceiveResult Receive(std::span<std::uint8_t> buffer) override { return socket_.Receive(buffer); }
    bool IsBroken() const override { return socket_.IsBroken(); }
    std::uint64_t BytesTaken() const override { return socket_.BytesTaken(); }

    bool LeavesBytesUnsent() override {
        socket_.SendWithoutDelay();
        return socket_.HasUnsentBytes();
    }

    void ResetOnClose() override { socket_.ResetOnClose(); }

    bool AwaitUnsentBytes() override {
        socket_.WatchUnsentBytes();
        return socket_.HasUnsentBytes();
    }

private:
    TcpSocket socket_;
};

}  // namespace kestrune
