#pragma once

#include <sys/resource.h>

#include <csignal>

namespace kestrune::test {

/// While it lives, no file of this process grows beyond `room` bytes: a write gets that far and then fails.
class FullDisk {
public:
    explicit FullDisk(rlim_t room) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{room, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
};

}  // namespace kestrune::test
