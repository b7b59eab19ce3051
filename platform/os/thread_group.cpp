#include "platform/os/thread_group.h"

#include <utility>

namespace kestrune {

ThreadGroup::~ThreadGroup() {
    std::unique_lock lock(lock_);
    allRetired_.wait(lock, [this] { return running_.empty(); });
}

void ThreadGroup::Retire(std::list<std::jthread>::iterator slot) {
    // Declared before the lock, so that it is joined after the lock has been given back.
    std::jthread previous;
    const std::lock_guard lock(lock_);
    previous = std::exchange(lastRetired_, std::move(*slot));
    running_.erase(slot);
    allRetired_.notify_all();
}

}  // namespace kestrune
