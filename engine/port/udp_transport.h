#pragma once

#include "engine/port/transport.h"
#include "engine/settings/port_settings.h"
#include "platform/os/udp_socket.h"

namespace kestrune {

/// A UDP socket, which it owns. Everything goes to the one destination of the settings, replies included.
class UdpTransport final : public Transport {
public:
    UdpTransport(UdpSocket socket, const PortSettings& settings) : socket_(std::move(socket)), settings_(settings) {}

    Endpoint Destination() const {
        return {Broadcasts() ? kBroadcastAddress : settings_.UdpRemoteAddress, settings_.UdpRemotePort};
    }

    const Socket& TheSocket() const override { return socket_; }
    SendResult Send(ByteView bytes) override {
        const SendResult result = socket_.SendTo(bytes, Destination());
        sent_ += result.Count;
        return result;
    }
    std::uint64_t BytesTaken() const override { return sent_; }
    ReceiveResult Receive(std::span<std::uint8_t> buffer) override { return socket_.Receive(buffer); }

    bool Prepare(const Reporter& log) override {
        return !Broadcasts() || log.Check(socket_.SetOption(SOL_SOCKET, SO_BROADCAST, 1), MessageId::BroadcastFailed);
    }

    bool Forgives(SocketError error) const override {
        return settings_.UdpIgnoreResetErrors && (error == kInvalidArgument || error == kConnectionReset);
    }

private:
    bool Broadcasts() const { return settings_.UdpSendMode == UdpSendMode::Broadcast; }

    UdpSocket socket_;
    const PortSettings& settings_;
    std::uint64_t sent_ = 0;
};

}  // namespace kestrune
