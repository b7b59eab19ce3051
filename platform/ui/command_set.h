#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>

#include "platform/ui/commands.h"

namespace kestrune {

/// A place in a menu or on a tool bar.
using CommandSlot = std::optional<Command>;
constexpr CommandSlot kSeparator;

/// The commands of one widget: for each, its action, what it does and when it can act.
class CommandSet {
public:
    explicit CommandSet(QObject& owner) : owner_(owner) {}

    /// Without a condition, the command can always act.
    QAction* Add(Command command, const std::function<void()>& run, std::function<bool()> enabledWhen = {});

    QAction* Action(Command command) const { return entries_.at(command).Action; }

    /// For `ShowContextMenu` and `CPaneToolBar`.
    QList<QAction*> Actions(std::span<const CommandSlot> order) const;

    /// Asks every condition anew.
    void UpdateEnabling() const;

private:
    struct Entry {
        QAction* Action;
        std::function<bool()> EnabledWhen;
    };

    QObject& owner_;
    std::map<Command, Entry> entries_;
};

}  // namespace kestrune
