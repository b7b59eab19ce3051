#pragma once

#include <cstdint>

#include "app/other_settings.h"
#include "editors/script/lua_colorizer.h"
#include "engine/script/lua_module_list.h"
#include "engine/settings/comm_set.h"
#include "platform/os/socket_system.h"

namespace kestrune {

/// What the program has one of. Start-up fills it before the main window is made, and it outlives that window.
struct ProgramState {
    CCommSet CommSettings;
    COtherSettings OtherSettings;
    SocketSystemInfo WsaData;
    std::uint32_t InstanceId = 0;
    CLuaModuleList LuaModules;
    CLuaColorizer LuaColorizer;
};

}  // namespace kestrune
