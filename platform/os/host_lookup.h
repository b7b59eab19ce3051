#pragma once

#include <string>
#include <vector>

#include "platform/os/ipv4_address.h"

namespace kestrune {

/// The IPv4 addresses of a host name or dotted address, each once; none when the lookup fails. The empty name stands
/// for this machine. It blocks for as long as the name service takes. Any thread may call it.
std::vector<Ipv4Address> LookUpHost(const std::string& name);

}  // namespace kestrune
