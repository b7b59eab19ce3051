-- Counts and acknowledges.
local count = 0

function OnReceive(bytes)
    count = count + 1
    SendData('OK #' .. count ..
      ': ' .. #bytes .. ' bytes')
end

function OnConnected()
    Logput(1, 'ready')
end

function OnSendPush()
    SendData(GetEditorData())
end

function OnTimer(id) end
function OnDisConnected() end
