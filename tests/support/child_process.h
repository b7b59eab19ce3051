#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/files.h"

namespace kestrune::test {

/// A program that is ended when the object goes away, or when the thread that started it dies.
class ChildProcess {
public:
    using Words = std::vector<std::string>;

    /// `environment` is all that the program gets, as NAME=value. What it prints goes to the file `output`, and what
    /// it complains of to our own standard error.
    ChildProcess(const Words& command, const Words& environment, const Path& folder, const Path& output);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Id() const { return id_; }

    /// The exit status, or 128 plus the signal that ended it; nothing when it still runs after `patience`.
    std::optional<int> WaitForExit(std::chrono::milliseconds patience);

private:
    pid_t id_ = -1;
    std::optional<int> status_;
};

}  // namespace kestrune::test
