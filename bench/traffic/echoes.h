#pragma once

#include <memory>

#include "engine/settings/comm_set.h"
#include "tests/support/peer.h"
#include "tests/support/virtual_desktop.h"

namespace kestrune::test {

/// A program that echoes on a port of its own, on a desktop of its own. It is ended with the object.
class Echo {
public:
    int Port() const { return port_; }

protected:
    VirtualDesktop desktop_;
    const int port_ = FreePort();
    std::unique_ptr<ChildProcess> process_;
};

/// Echoes and writes a hex dump of everything to a file.
class NcatEcho : public Echo {
public:
    NcatEcho();
};

/// Echoes and logs nothing.
class SocatEcho : public Echo {
public:
    SocatEcho();
};

/// The real program, with auto scroll on and a soft limit of 1024 descriptors.
class KestruneEcho : public Echo {
public:
    struct Options {
        bool Script = false;
        bool AutoLog = false;
        bool Udp = false;
        bool SecondPort = false;  ///< Port2 connects to Port1.
        int Backlog = PortSettings().AcceptQueueSize;
    };

    explicit KestruneEcho(const Options& options);

    double MillisecondsToListen() const { return millisecondsToListen_; }
    void PressStop() const { desktop_.Run({"xdotool", "key", "--delay", "0", "ctrl+3"}); }

    double ResidentMiB() const;
    double ProcessorSeconds() const;

    /// The data of the received entries in the automatic log, oldest first.
    std::vector<std::string> LoggedAsReceived() const;

private:
    CCommSet Settings(const Options& options) const;

    double millisecondsToListen_ = 0;
};

bool IsUdpPortBound(int port);

}  // namespace kestrune::test
