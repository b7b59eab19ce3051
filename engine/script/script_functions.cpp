#include "engine/script/script_functions.h"

#include <fcntl.h>

#include <fmt/printf.h>

#include "engine/script/lua_values.h"
#include "engine/script/script_context.h"
#include "platform/os/cp932.h"
#include "platform/os/files.h"

namespace kestrune {
namespace {

// The result codes that the functions share. From 3 on each has its own.
constexpr int kOk = 0;
constexpr int kWrongCount = 1;
constexpr int kWrongType = 2;

int Return(lua_State* state, int code) {
    lua_pushinteger(state, code);
    return 1;
}

int ReturnBytes(lua_State* state, ByteView bytes) {
    PushByteTable(state, bytes);
    return 1;
}

bool AreAllNumbers(lua_State* state, int count) {
    for (int index = 1; index <= count; ++index) {
        if (!lua_isnumber(state, index)) {
            return false;
        }
    }
    return true;
}

int TimerOf(std::int64_t id) {
    return id == 0 ? 0 : 1;
}

Path ToScriptPath(lua_State* state, int index) {
    return Cp932ToUtf8(ToText(state, index));
}

int Logput(lua_State* state) {
    const Reporter& log = ScriptContext::Of(state).Loop.Log();
    const int error = lua_gettop(state) != 2 ? 1 : !lua_isnumber(state, 1) ? 2 : !lua_isstring(state, 2) ? 3 : 0;
    if (error != 0) {
        log.Message(MessageId::ScriptWarning, Utf8ToCp932(fmt::sprintf("ﾊﾟﾗﾒｰﾀｴﾗｰ [%d]", error)));
        return 0;
    }
    const std::int64_t level = ToInteger(state, 1);
    const MessageId message = level == 1   ? MessageId::ScriptInformation
                              : level == 2 ? MessageId::ScriptCaution
                                           : MessageId::ScriptWarning;
    log.Message(message, ToText(state, 2));
    return 0;
}

int SetTimer(lua_State* state) {
    const int count = lua_gettop(state);
    if (count < 1 || count > 3) {
        return Return(state, kWrongCount);
    }
    if (!AreAllNumbers(state, count)) {
        return Return(state, kWrongType);
    }
    const int timer = count == 1 ? 0 : TimerOf(ToInteger(state, 1));
    const std::int64_t period = ToInteger(state, count == 1 ? 1 : 2);
    ScriptContext& context = ScriptContext::Of(state);
    if (!context.Loop.Timer(timer).IsRunning()) {
        context.TimerOneShot[timer] = count == 3 && ToInteger(state, 3) != 0;
        context.Loop.Timer(timer).StartIntervalTimer(std::in_range<std::uint32_t>(period) ? period : UINT32_MAX);
    }
    return Return(state, kOk);
}

int KillTimer(lua_State* state) {
    const int count = lua_gettop(state);
    if (count > 1) {
        return Return(state, kWrongCount);
    }
    if (!AreAllNumbers(state, count)) {
        return Return(state, kWrongType);
    }
    ScriptContext::Of(state).Loop.Timer(TimerOf(ToInteger(state, 1))).StopIntervalTimer();
    return Return(state, kOk);
}

int Disconnect(lua_State* state) {
    ScriptContext::Of(state).DisconnectFlag = true;
    return 0;
}

int GetEditorData(lua_State* state) {
    if (lua_gettop(state) != 0) {
        return Return(state, kWrongCount);
    }
    return ReturnBytes(state, ScriptContext::Of(state).Loop.Port().Host.GetSendEditorData());
}

int SetEditorData(lua_State* state) {
    if (lua_gettop(state) != 1) {
        return Return(state, kWrongCount);
    }
    std::optional<Bytes> data = ToData(state, 1);
    if (!data) {
        return Return(state, kWrongType);
    }
    ScriptContext::Of(state).Loop.Port().Host.SetSendEditorData(std::move(*data));
    return Return(state, kOk);
}

int SendData(lua_State* state) {
    ServiceLoop& loop = ScriptContext::Of(state).Loop;
    std::optional<Bytes> data = ToData(state, 1);
    if (!data || lua_gettop(state) > 2) {
        loop.Log().Message(MessageId::ScriptWarning, GetMessageText(MessageId::SendDataError));
        return 0;
    }
    if (data->empty()) {
        return 0;
    }
    if (const std::int64_t target = ToInteger(state, 2); target == 1 || target == 2) {
        loop.Route(static_cast<RouteTarget>(target), std::move(*data));
    } else {
        loop.TrySend(Share(std::move(*data)));
    }
    return 0;
}

int FileRead(lua_State* state) {
    enum { kNoSuchFile = 3, kEmptyFile, kCannotOpen, kShortRead };
    if (lua_gettop(state) != 1) {
        return Return(state, kWrongCount);
    }
    if (!lua_isstring(state, 1)) {
        return Return(state, kWrongType);
    }
    const Path path = ToScriptPath(state, 1);
    if (std::error_code error; !std::filesystem::exists(path, error)) {
        return Return(state, kNoSuchFile);
    }
    const Descriptor file = OpenRegularFile(path);
    if (!file) {
        return Return(state, kCannotOpen);
    }
    const std::optional<Bytes> bytes = ReadFileToArray(file);
    if (!bytes) {
        return Return(state, kShortRead);
    }
    return bytes->empty() ? Return(state, kEmptyFile) : ReturnBytes(state, *bytes);
}

int FileWrite(lua_State* state) {
    enum { kWrongData = 3, kCannotCreate, kWriteFailed };
    if (lua_gettop(state) != 2) {
        return Return(state, kWrongCount);
    }
    if (!lua_isstring(state, 2)) {
        return Return(state, kWrongType);
    }
    const std::optional<Bytes> data = ToData(state, 1);
    if (!data) {
        return Return(state, kWrongData);
    }
    // Written in place: a script may rewrite a file many times a second, or one that another program holds open.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor file(open(ToScriptPath(state, 2).c_str(), kFlags, 0666));
    if (!file) {
        return Return(state, kCannotCreate);
    }
    return Return(state, WriteAll(file, *data) && file.Close() ? kOk : kWriteFailed);
}

template <typename Operation>
int CombineBits(lua_State* state, bool countIsRight, Operation operation) {
    if (!countIsRight || !AreAllNumbers(state, 2)) {
        return 0;
    }
    return Return(state, operation(ToInteger(state, 1), ToInteger(state, 2)) & 0xFF);
}

int BitOr(lua_State* state) {
    return CombineBits(state, lua_gettop(state) >= 2, std::bit_or());
}

int BitAnd(lua_State* state) {
    return CombineBits(state, lua_gettop(state) == 2, std::bit_and());
}

int BitOff(lua_State* state) {
    return CombineBits(state, lua_gettop(state) == 2, [](std::int64_t a, std::int64_t b) { return a & ~b; });
}

int StringToTable(lua_State* state) {
    if (lua_gettop(state) != 1) {
        return Return(state, kWrongCount);
    }
    if (!lua_isstring(state, 1)) {
        return Return(state, kWrongType);
    }
    // Signed, unlike every other table of bytes. Scripts rely on it.
    PushByteTable<std::int8_t>(state, AsBytes(ToText(state, 1)));
    return 1;
}

int TableCat(lua_State* state) {
    constexpr int kSecondIsNoTable = 3;
    if (lua_gettop(state) != 2) {
        return Return(state, kWrongCount);
    }
    if (!lua_istable(state, 1)) {
        return Return(state, kWrongType);
    }
    if (!lua_istable(state, 2)) {
        return Return(state, kSecondIsNoTable);
    }
    Bytes bytes = ToByteList(state, 1);
    std::ranges::copy(ToByteList(state, 2), std::back_inserter(bytes));
    return ReturnBytes(state, bytes);
}

constexpr ScriptFunction kFunctions[] = {
    {"Logput", Logput},
    {"SetTimer", SetTimer},
    {"KillTimer", KillTimer},
    {"Disconnect", Disconnect},
    {"GetEditorData", GetEditorData},
    {"SetEditorData", SetEditorData},
    {"FileRead", FileRead},
    {"FileWrite", FileWrite},
    {"BitOr", BitOr},
    {"BitAnd", BitAnd},
    {"BitOff", BitOff},
    {"StringToTable", StringToTable},
    {"TableCat", TableCat},
    {"SendData", SendData},
};

}  // namespace

std::span<const ScriptFunction> BuiltInScriptFunctions() {
    return kFunctions;
}

void RegisterScriptFunctions(lua_State* state) {
    for (const ScriptFunction& function : kFunctions) {
        lua_register(state, function.Name, function.Call);
    }
}

}  // namespace kestrune
