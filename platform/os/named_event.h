#pragma once

#include <memory>
#include <string>

namespace kestrune {

class EventWait;

/// A manual event stays set until it is reset; an automatic one is reset by the one wait that it ends.
enum class ResetMode { Manual, Auto };

/// A handle of an event that the threads of this process find by its name. The event is made, unset, for the first
/// handle and lives as long as any is held. Any thread may use a handle.
class NamedEvent {
public:
    NamedEvent(const std::string& name, ResetMode mode);

    void Set() const;
    void Reset() const;
    bool IsSet() const;

private:
    friend class EventWait;
    struct State;

    /// True when the event was set, and so ends a wait.
    bool Take() const;
    void AddWaiter(EventWait& waiter) const;
    void RemoveWaiter(EventWait& waiter) const;

    std::shared_ptr<State> state_;
};

}  // namespace kestrune
