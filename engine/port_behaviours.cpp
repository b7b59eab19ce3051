#include "engine/port_behaviours.h"

#include <system_error>
#include <thread>

#include "engine/extension/extension_behaviour.h"
#include "engine/port/plain_behaviour.h"
#include "engine/script/script_behaviour.h"

namespace kestrune {
namespace {

template <typename Conduct, typename... Argument>
LoopEnd RunLoop(PortThreadParam& port, const ConnectionInfo& info, Transport& transport, const Argument&... arguments) {
    ServiceLoop loop(port, info, transport);
    Conduct behaviour(loop, arguments...);
    return loop.Run(behaviour);
}

/// The extension is called from a thread of its own, and let go of only when that thread has ended: a destructor that
/// it gave `pthread_key_create` runs as the thread ends, and must find the library's code still there.
void ServeWithExtension(PortThreadParam& port, const ConnectionInfo& info, Transport& transport) {
    std::optional<CPortDll> dll;
    const auto serve = [&] {
        dll = LoadPortExtension(port.Settings, Reporter(port.Notify, port.Port, info.ConnNo));
        if (dll) {
            RunLoop<ExtensionBehaviour>(port, info, transport, *dll);
        }
    };
    try {
        std::jthread(serve).join();
    } catch (const std::system_error&) {
        // With no thread to spare, this one serves the connection.
        serve();
    }
}

}  // namespace

ThreadEnd PortBehaviours::Serve(PortThreadParam& port, const ConnectionInfo& info, Transport& transport) const {
    if (port.Settings.DllMode) {
        ServeWithExtension(port, info, transport);
    } else if (port.Settings.ScriptControl) {
        RunLoop<ScriptBehaviour>(port, info, transport, modules_);
    } else if (RunLoop<PlainBehaviour>(port, info, transport) == LoopEnd::Stopped) {
        return ThreadEnd::Stopped;
    }
    // A script or an extension has the last word after a Stop, so the end of the work is logged behind it.
    return ThreadEnd::Ended;
}

}  // namespace kestrune
