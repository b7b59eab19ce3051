#include "platform/os/completion.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/os/spin_wait.h"

namespace kestrune {

void Completion::Wait(bool spin) {
    if ((spin && SpinUntil([this] { return state_ == kDone; })) || state_.exchange(kSleeping) == kDone) {
        return;
    }
    while (state_ != kDone) {
        syscall(SYS_futex, &state_, FUTEX_WAIT_PRIVATE, kSleeping, nullptr);
    }
}

void Completion::Complete() {
    // A bare futex, unlike `notify_one`, may be given the address of an object that has just gone away.
    if (state_.exchange(kDone) == kSleeping) {
        syscall(SYS_futex, &state_, FUTEX_WAKE_PRIVATE, 1);
    }
}

}  // namespace kestrune
