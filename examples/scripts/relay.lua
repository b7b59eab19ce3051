-- Passes everything that one port receives to every connection of the other. With this script on both ports,
-- Kestrune sits between a client and its server and logs both directions.

local OTHER_PORT = 2 -- in Port2's copy, make this 1

function OnReceive(bytes)
    SendData(bytes, OTHER_PORT)
end

function OnSendPush()
    SendData(GetEditorData())
end

function OnConnected() end
function OnTimer(id) end
function OnDisConnected() end
