#pragma once

#include "engine/port/behaviour_choice.h"

namespace kestrune {

class CLuaModuleList;

/// The choice that the program hands to its ports: a connection is served by the port's extension, else by its
/// script, else by its automatic actions.
class PortBehaviours final : public BehaviourChoice {
public:
    /// The modules give every script their functions. They must outlive this.
    explicit PortBehaviours(const CLuaModuleList& modules) : modules_(modules) {}

    ThreadEnd Serve(PortThreadParam& port, const ConnectionInfo& info, Transport& transport) const override;

private:
    const CLuaModuleList& modules_;
};

}  // namespace kestrune
