#include "platform/os/ipv4_address.h"

#include <fmt/printf.h>

namespace kestrune {

std::string Ipv4Address::Text() const {
    return fmt::sprintf("%u.%u.%u.%u", Octets[0], Octets[1], Octets[2], Octets[3]);
}

}  // namespace kestrune
