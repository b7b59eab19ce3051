#include "app/panes/default_lua_script.h"

#include "platform/os/cp932.h"

namespace kestrune {

std::string DefaultLuaScript() {
    return Utf8ToCp932(R"lua(---------------------------------------------
-- 接続完了通知
---------------------------------------------
function OnConnected()
    Logput(1,'OnConnected')
    return 0
end
---------------------------------------------
-- 送信ﾎﾞﾀﾝ押下
---------------------------------------------
function OnSendPush()
    Logput(1,'OnSendPush')
    a = GetEditorData()
    SendData(a)
    return 0
end
---------------------------------------------
-- ﾀｲﾏｰ通知
---------------------------------------------
function OnTimer(id)
    Logput(1,'OnTimer')
    return 0
end
---------------------------------------------
-- 受信通知
---------------------------------------------
function OnReceive(recv)
    Logput(1,'OnReceive')
    return 0
end
---------------------------------------------
-- 切断通知
---------------------------------------------
function OnDisConnected()
    Logput(1,'OnDisConnected')
    return 0
end
)lua");
}

}  // namespace kestrune
