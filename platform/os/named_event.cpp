#include "platform/os/named_event.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/os/event_wait.h"

namespace kestrune {

struct NamedEvent::State {
    struct Table {
        std::mutex Lock;
        std::unordered_map<std::string, std::weak_ptr<State>> Events;
    };

    static Table& TheTable() {
        static Table table;
        return table;
    }

    State(std::string name, ResetMode mode) : Name(std::move(name)), Mode(mode) {}

    ~State() {
        Table& table = TheTable();
        const std::lock_guard lock(table.Lock);
        // A new event may have taken the name in the meantime.
        if (const auto row = table.Events.find(Name); row != table.Events.end() && row->second.expired()) {
            table.Events.erase(row);
        }
    }

    const std::string Name;
    const ResetMode Mode;
    std::atomic<bool> IsSet = false;
    std::mutex WaitersLock;
    std::unordered_set<EventWait*> Waiters;
};

NamedEvent::NamedEvent(const std::string& name, ResetMode mode) {
    State::Table& table = State::TheTable();
    const std::lock_guard lock(table.Lock);
    std::weak_ptr<State>& known = table.Events[name];
    state_ = known.lock();
    if (!state_) {
        state_ = std::make_shared<State>(name, mode);
        known = state_;
    }
}

void NamedEvent::Set() const {
    if (state_->IsSet.exchange(true)) {
        return;
    }
    const std::lock_guard lock(state_->WaitersLock);
    for (EventWait* waiter : state_->Waiters) {
        waiter->Wake();
    }
}

void NamedEvent::Reset() const {
    state_->IsSet = false;
}

bool NamedEvent::IsSet() const {
    return state_->IsSet;
}

bool NamedEvent::Take() const {
    return IsSet() && (state_->Mode == ResetMode::Manual || state_->IsSet.exchange(false));
}

void NamedEvent::AddWaiter(EventWait& waiter) const {
    const std::lock_guard lock(state_->WaitersLock);
    state_->Waiters.insert(&waiter);
}

void NamedEvent::RemoveWaiter(EventWait& waiter) const {
    const std::lock_guard lock(state_->WaitersLock);
    state_->Waiters.erase(&waiter);
}

}  // namespace kestrune
