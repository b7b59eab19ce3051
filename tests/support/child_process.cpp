/*
 * Forks and runs a program with its standard output going to a file, and ends it on destruction.
 * The parent keeps the process id and, once the child has been reaped, its status. A set status
 * stops further signals and waits, since the system may give a reaped id to another process.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace kestrune::test {
namespace {

using namespace std::chrono_literals;

constexpr int kCannotRun = 127;
constexpr int kSignalled = 128;

std::vector<char*> Pointers(const ChildProcess::Words& words) {
    // The pointers borrow the text of `words`, which must outlive them.
    std::vector<char*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(const_cast<char*>(word.c_str()));
    }
    // execvpe finds the end of each array by its null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const Words& command, const Words& environment, const Path& folder, const Path& output) {
    const std::vector<char*> arguments = Pointers(command);
    const std::vector<char*> variables = Pointers(environment);
    const Descriptor file(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    id_ = file ? fork() : -1;
    if (id_ < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    if (id_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (dup2(file.Number(), STDOUT_FILENO) >= 0 && chdir(folder.c_str()) == 0) {
            execvpe(arguments[0], arguments.data(), variables.data());
        }
        _exit(kCannotRun);
    }
}

ChildProcess::~ChildProcess() {
    // SIGKILL follows only when five seconds after SIGTERM have brought no status.
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (!status_) {
            kill(id_, signal);
            WaitForExit(5s);
        }
    }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!status_) {
        if (int status = 0; waitpid(id_, &status, WNOHANG) == id_) {
            // A child killed by signal 9 gives 128 + 9 = 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(2ms);
        }
    }
    return status_;
}

}  // namespace kestrune::test
