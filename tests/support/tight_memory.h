#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTRUNE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KESTRUNE_SANITIZED 1
#endif
#endif
#ifndef KESTRUNE_SANITIZED
#define KESTRUNE_SANITIZED 0
#endif

namespace kestrune::test {

/// While it lives, this process can take at most `room` bytes more of address space, so that a larger allocation
/// fails. The sanitizers reserve address space of their own, under which it cannot work.
class TightMemory {
public:
    explicit TightMemory(rlim_t room) {
        getrlimit(RLIMIT_AS, &previous_);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit limit{pages * sysconf(_SC_PAGESIZE) + room, previous_.rlim_max};
        setrlimit(RLIMIT_AS, &limit);
    }

    ~TightMemory() { setrlimit(RLIMIT_AS, &previous_); }

    TightMemory(const TightMemory&) = delete;
    TightMemory& operator=(const TightMemory&) = delete;

    static constexpr bool kWorks = !KESTRUNE_SANITIZED;

private:
    rlimit previous_{};
};

}  // namespace kestrune::test
