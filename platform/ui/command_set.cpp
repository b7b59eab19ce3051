#include "platform/ui/command_set.h"

namespace kestrune {

QAction* CommandSet::Add(Command command, const std::function<void()>& run, std::function<bool()> enabledWhen) {
    QAction* action = CreateAction(command, &owner_);
    QObject::connect(action, &QAction::triggered, &owner_, run);
    action->setEnabled(!enabledWhen || enabledWhen());
    entries_[command] = {action, std::move(enabledWhen)};
    return action;
}

QList<QAction*> CommandSet::Actions(std::span<const CommandSlot> order) const {
    QList<QAction*> actions;
    for (const CommandSlot& command : order) {
        actions << (command ? Action(*command) : nullptr);
    }
    return actions;
}

void CommandSet::UpdateEnabling() const {
    for (const auto& [command, entry] : entries_) {
        if (entry.EnabledWhen) {
            entry.Action->setEnabled(entry.EnabledWhen());
        }
    }
}

}  // namespace kestrune
