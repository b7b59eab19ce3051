#include "platform/os/host_lookup.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace kestrune {
namespace {

std::string OwnHostName() {
    utsname system{};
    uname(&system);
    return system.nodename;
}

}  // namespace

std::vector<Ipv4Address> LookUpHost(const std::string& name) {
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    addrinfo* first = nullptr;
    if (getaddrinfo((name.empty() ? OwnHostName() : name).c_str(), nullptr, &wanted, &first) != 0) {
        return {};
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(first, freeaddrinfo);

    std::vector<Ipv4Address> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        const auto address = std::bit_cast<Ipv4Address>(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr);
        if (std::ranges::find(addresses, address) == addresses.end()) {
            addresses.push_back(address);
        }
    }
    return addresses;
}

}  // namespace kestrune
