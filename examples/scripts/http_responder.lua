-- A small HTTP responder, for a TCP server port. Try: curl http://127.0.0.1:1024/hello

local request = ''

function OnReceive(bytes)
    -- A request may arrive in pieces. It is complete at its first empty line.
    local piece = {}
    for i, byte in ipairs(bytes) do
        piece[i] = string.char(byte)
    end
    request = request .. table.concat(piece)
    if not request:find('\r\n\r\n', 1, true) then
        return
    end

    local path = request:match('^%u+ (%S+)') or '/'
    local body = 'Kestrune got a request for ' .. path .. '\n'
    SendData('HTTP/1.1 200 OK\r\n' ..
             'Content-Type: text/plain\r\n' ..
             'Content-Length: ' .. #body .. '\r\n' ..
             'Connection: close\r\n\r\n' .. body)
    Disconnect()
end

function OnConnected() end
function OnSendPush() end
function OnTimer(id) end
function OnDisConnected() end
