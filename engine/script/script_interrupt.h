#pragma once

struct lua_State;

namespace kestrune {

struct ScriptContext;

// How the port's Stop ends a script that does not return: a second after the Stop, a hook raises an error in
// whatever Lua code then runs, in the state's own thread or in a coroutine. The hook is the program's own in every
// thread; `debug.sethook` and `debug.gethook` give the script a hook of its own beside it, which ours calls.

/// Once, before the script runs: from here on `coroutine.resume` and the functions of `coroutine.wrap` tell the
/// context which thread they run, so that a Stop can reach it; the debug library's hook functions keep the script's
/// hooks in the context, and `os.exit` asks the window to end the program.
void MakeInterruptible(lua_State* state, ScriptContext& context);

/// Before each call into the script, on the connection's thread.
void BeginCall(lua_State* state, ScriptContext& context);

/// True when the error value at `index` is the one with which `os.exit` ends the call: no script error.
bool IsExitUnwinding(lua_State* state, int index);

/// On any thread, once the port has stopped, and again and again, since the script may undo it at any moment.
void InterruptAfterStop(ScriptContext& context);

}  // namespace kestrune
