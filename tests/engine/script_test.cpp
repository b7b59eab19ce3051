/*
 * Runs Lua scripts on live ports and checks what they do to the log, the peer's socket and the
 * exit status. A typical test installs a script, starts a port, waits for a log line that proves
 * the script has got somewhere, then acts as the peer or calls Send or Stop, and compares the log
 * at the end. Run and ExpectValues shorten this for scripts that only compute: values go through
 * the script function Show into the log, where the matchers read them. Loops over cases call
 * StartAfresh after each one, so that a case is compared with its own lines. The module tests fill
 * the current directory, a temporary folder, before they call LoadAll.
 */
#include <fmt/format.h>

#include "tests/engine/port_fixture.h"
#include "tests/support/project_files.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

using testing::HasSubstr;

class Script : public PortFixture {
protected:
    /// What a client's connection logs when its script runs the statements and disconnects.
    Lines Run(std::string_view statements) {
        // The template goes through fmt, so doubled braces come out single and the lone pair takes
        // the statements, which need no doubling themselves. Show puts commas between values and
        // blanks between a table's elements: Show(1, {97, 2}) logs "=1,[97 2]". Its ipairs stops
        // at the first nil, so values behind a nil are not shown.
        UseScript(fmt::format(R"(
            function Show(...)
                local shown = {{}}
                for i, value in ipairs({{...}}) do
                    shown[i] = type(value) == 'table' and '[' .. table.concat(value, ' ') .. ']' or tostring(value)
                end
                Logput(1, '=' .. table.concat(shown, ','))
            end
            function OnConnected() {} Disconnect() end)",
                              statements));
        // Named so that the peer lives until Run returns; a temporary would be destroyed at the
        // end of this statement, before the script is done.
        const TcpPeer peer = StartAsClient();
        WaitForTheEnd();
        const Lines log = Log();
        StartAfresh();
        // Cuts off the two lines of starting and connecting and the two of disconnecting and
        // ending, 10001, 10015, 10011 and 10002. The log must therefore hold at least four lines,
        // and the script must end by its own Disconnect.
        return {log.begin() + 2, log.end() - 2};
    }

    // Each expression gets a run of its own and must produce exactly one log line. It may list
    // several calls, which Lua evaluates from left to right: "KillTimer(7), KillTimer()" would
    // show as "0,0".
    void ExpectValues(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (const auto& [expression, value] : cases) {
            EXPECT_THAT(Run(fmt::format("Show({})", expression)), ElementsAre(fmt::format("10039 ={}", value)))
                << expression;
        }
    }

    // Must stay ahead of inFolder_, whose initialiser reads it. Destruction goes the other way
    // round, so inFolder_ is gone before the folder is.
    const TempFolder folder_;
    const CurrentDirectory inFolder_{folder_.Root()};
};

TEST_F(Script, GetsEveryEventAndNoAutomaticAction) {
    // If either setting took effect under a script, the two received bytes would bring a reply or
    // an early disconnect, and the full comparison of the log would fail.
    Settings().ReplyOn = Settings().DisconnectAfterReceive = true;
    SetEditor("pushed");
    // The top-level Logput runs when the script is loaded, which is after the connection is made
    // and before OnConnected: its line comes between 10015 and ">hello".
    UseScript(R"(
        Logput(2, '始')
        function OnConnected() SendData('hello') end
        function OnReceive(bytes) Logput(1, table.concat(bytes, ' ')) end
        function OnSendPush() SendData(GetEditorData()) end
        function OnDisConnected() SendData('bye') end)");
    auto peer = StartAsClient();
    EXPECT_EQ(peer.Read(5), "hello");
    // The byte 0xFF shows that OnReceive gets values from 0 to 255: the script logs 255 for it,
    // not -1.
    peer.Send("a\xFF");
    // Without this wait the push could overtake the receive handler, and the order of the log
    // lines would be open.
    WaitFor("10039 97 255");
    Send();
    EXPECT_EQ(peer.Read(6), "pushed");
    Stop();

    // The handler's send still reaches the peer although Stop has been logged, so the socket has
    // to stay open until OnDisConnected returns.
    EXPECT_EQ(peer.ReadToEnd(), "bye");
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10040 始", ">hello", "<a\xFF", "10039 97 255", ">pushed", "10011",
                                   ">bye", "10002"));
}

TEST_F(Script, AnswersDatagramsAndSurvivesAFailedSend) {
    // 70000 bytes are more than one UDP datagram can carry, so the first send fails. The second
    // one, in the same handler call, shows that a failed send neither raises an error nor ends the
    // script.
    UseScript("function OnReceive(bytes) SendData(('x'):rep(70000)) SendData(TableCat(bytes, {0})) end");
    auto peer = StartAsUdp();
    peer.SendTo(Settings().UdpBindPort, "a");

    // The length is needed because the answer holds a NUL; built from the literal alone, the
    // string would stop after "a".
    EXPECT_EQ(peer.Receive(), std::string("a\0", 2));
    EXPECT_THAT(Log(), Contains("10021:10040"));
    EXPECT_TRUE(Flags().PortRunning);
}

TEST_F(Script, TimersRepeatFireOnceAndCanBeKilled) {
    // A timer set with a third argument of 1 reports 1 to OnTimer, one set without it reports 0.
    // The peer reads 1 from the first shot, then three 0s until KillTimer, then 1 from the second
    // shot, which disconnects. A timer that fired once too often would add a digit.
    UseScript(R"(
        local ticks, shots = 0, 0
        function OnConnected() SetTimer(1, 0, 1) SetTimer(1, 3600000) end
        function OnTimer(id)
            SendData(id)
            if id == 1 then
                shots = shots + 1
                if shots == 1 then SetTimer('2') else Disconnect() end
            else
                ticks = ticks + 1
                if ticks == 3 then KillTimer() SetTimer(7, 30, 1) end
            end
        end)");

    EXPECT_EQ(StartAsClient().ReadToEnd(), "10001");
}

TEST_F(Script, WhatItRoutesToItsOwnPortOutlivesOnlyADisconnectFromATimer) {
    // The document's example, pasted as it stands; and the same with a disconnect in place of the timer.
    constexpr std::string_view kFence = "```lua\n";
    constexpr std::string_view kTick = "SetTimer(0, 1, 1)";
    const std::string document = ReadProjectFile("docs/scripting.md");
    const std::size_t tick = document.find(kTick);
    ASSERT_NE(tick, std::string::npos);
    // Searching backwards for the opening fence and forwards for the closing one picks the very
    // block that holds kTick, wherever the document has other examples.
    const std::size_t begin = document.rfind(kFence, tick) + kFence.size();
    const std::string example = document.substr(begin, document.find("```", tick) - begin);
    // tick counts from the start of the document, so begin is taken off to find the same place in
    // the example: with begin at 500 and tick at 620, the replacement starts at 120.
    const struct {
        std::string Script;
        const char* Arrives;
    } cases[] = {{example, "?"}, {std::string(example).replace(tick - begin, kTick.size(), "Disconnect()"), ""}};
    for (const auto& [script, arrives] : cases) {
        UseBareScript(script);
        auto peer = StartAndConnect();
        peer.Send("?");

        EXPECT_EQ(peer.ReadToEnd(), arrives) << script;
        EXPECT_THAT(Log(), Not(Contains(HasSubstr("10041")))) << script;
        StartAfresh();
    }
}

TEST_F(Script, EachKindOfErrorIsLoggedAndEndsTheConnection) {
    // Joined to each script, so the "10039 end" line tells whether OnDisConnected still ran after
    // the error. A script that fails to compile has no such line, and one that fails at top level
    // never reaches this text, which is why that case defines the handler before its error.
    constexpr char kGoodbye[] = " function OnDisConnected() Logput(1, 'end') end";
    // Level 0 in the error calls keeps Lua from putting a position in front of the message, so it
    // can be compared exactly. An error value that is a table gives an empty message. In the last
    // case Logput itself is replaced, which makes the goodbye handler the one that fails.
    const struct {
        std::string Script;
        Lines Log;
    } cases[] = {
        {"x = = 1", {"10041 ｽｸﾘﾌﾟﾄﾛｰﾄﾞｴﾗｰ", "10042 [string \"?\"]:1: unexpected symbol near '='"}},
        {"function OnDisConnected() Logput(1, 'end') end error(12, 0)",
         {"10041 ｽｸﾘﾌﾟﾄ認識ｴﾗｰ", "10042 12", "10039 end"}},
        {"OnConnected = nil", {"10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnConnected)", "10042 attempt to call a nil value", "10039 end"}},
        {"OnConnected = nil setmetatable(_G, {__index = function() error({}) end})",
         {"10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnConnected)", "10042 ", "10039 end"}},
        {"SetTimer(1) function OnTimer() error('t', 0) end",
         {"10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnTimer))", "10042 t", "10039 end"}},
        {"function OnSendPush() error('s', 0) end", {"10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnSendPush)", "10042 s", "10039 end"}},
        {"function OnReceive() error('r', 0) end", {"<x", "10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnReceive))", "10042 r", "10039 end"}},
        {"Disconnect() function Logput() error('d', 0) end",
         {"10011", "10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnDisConnected)", "10042 d"}},
    };
    for (const auto& [script, expected] : cases) {
        UseScript(script + kGoodbye);
        auto peer = StartAsClient();
        // These two handlers run only on an outside event, so the test supplies it; the other
        // scripts fail without help.
        if (script.starts_with("function OnReceive")) {
            peer.Send("x");
        } else if (script.starts_with("function OnSendPush")) {
            Send();
        }
        WaitForTheEnd();
        const Lines log = Log();
        // Only one line is cut from the end, unlike in Run, because a 10011 is part of what is
        // checked: it appears when the script calls Disconnect and is absent after an error.
        EXPECT_EQ(Lines(log.begin() + 2, log.end() - 1), expected);
        StartAfresh();
    }
}

TEST_F(Script, AnEmptyScriptIsRemarkedOn) {
    UseBareScript("");
    auto peer = StartAsClient();
    // Neither Stop nor a close by the peer comes before this, so the connection has to end of its
    // own accord.
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10039 ｽｸﾘﾌﾟﾄﾃﾞｰﾀ無し", "10002"));
}

// One interrupt at one moment is not enough here. A script may catch the error with pcall and loop
// on, spin inside an xpcall message handler, move into a coroutine, which has its own hook, or
// keep replacing the hook. In each case Stop must still bring the handler to an end.
TEST_F(Script, OneThatNeverReturnsIsInterruptedAfterStopWhateverHookItSets) {
    constexpr char kOwnHook[] = "debug.sethook(function() end, '', 1000) while true do end";
    constexpr char kLoop[] = "function() while true do end end";
    // Connected and DisConnected become the bodies of the two handlers, Failed is the handler that
    // the error line must name, and Top runs at load time, ahead of both. Where Connected is empty
    // that handler returns, and the spinning starts in OnDisConnected after Stop.
    const struct {
        std::string Connected;
        std::string DisConnected;
        const char* Failed;
        std::string Top = "";
    } cases[] = {
        {"while true do pcall(coroutine.wrap(function() while true do end end)) end", "", "OnConnected"},
        {kOwnHook, "", "OnConnected"},
        {"while true do debug.sethook(function() end, 'r') end", "", "OnConnected"},
        {"", kOwnHook, "OnDisConnected"},
        {"xpcall(function() while true do end end, function() while true do end end)", "", "OnConnected"},
        {"xpcall(error, function() while true do end end)", "", "OnConnected"},
        // Coroutines keep the hooks that they were made with, or that the script gave them.
        {fmt::format("debug.sethook() coroutine.resume(coroutine.create({}))", kLoop), "", "OnConnected"},
        {fmt::format("local co = coroutine.create({}) debug.sethook(co) coroutine.resume(co)", kLoop), "",
         "OnConnected"},
        {"loop()", "", "OnConnected", fmt::format("debug.sethook() loop = coroutine.wrap({})", kLoop)},
        {fmt::format("local co = coroutine.create({}) debug.sethook(co, print, '', 1e9) coroutine.resume(co)", kLoop),
         "", "OnConnected"},
        {"coroutine.wrap(function() while true do debug.sethook() end end)()", "", "OnConnected"},
        {fmt::format("coroutine.wrap(function() debug.sethook() pcall(coroutine.wrap({})) end)()", kLoop), "",
         "OnConnected"},
        {"", fmt::format("debug.sethook() coroutine.resume(coroutine.create({}))", kLoop), "OnDisConnected"},
        // A hook that works for a while and sets itself again is nearly always the one that runs.
        {"local function h() for i = 1, 200000 do end debug.sethook(h, '', 1) end debug.sethook(h, '', 1) "
         "while true do end",
         "", "OnConnected"},
        {"local h, m, c = debug.gethook() debug.sethook(h, m, c) while true do end", "", "OnConnected"},
    };
    for (const auto& [connected, disConnected, failed, top] : cases) {
        UseScript(fmt::format(R"({}
            function OnConnected() Logput(1, 'spinning') {} end
            function OnDisConnected() SendData('bye') {} end)",
                              top, connected, disConnected));
        auto peer = StartAsClient();
        // Stop must come while the handler is running; sent earlier, it could end the connection
        // before the script ever spins.
        WaitFor("10039 spinning");
        Stop();

        // Reading to the end also waits for the interrupt. The "bye" shows that OnDisConnected can
        // run and send after OnConnected was interrupted, and that it sent before it began to spin
        // itself.
        EXPECT_EQ(peer.ReadToEnd(), "bye") << top << connected << disConnected;
        WaitForTheEnd();
        EXPECT_THAT(Log(), Contains(fmt::format("10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ ({})", failed)));
        // Tells an interrupt from another failure in the same handler, such as a mistake in a
        // case's Lua text.
        EXPECT_THAT(Log(), Contains(HasSubstr("interrupted")));
        StartAfresh();
    }
}

TEST_F(Script, HooksAreItsOwnAsInPlainLua) {
    // ShowAll turns each value into text first, since Show would stop at a nil: with no hook set,
    // gethook gives nil, '' and 0, shown as "=nil,,0". Line numbers are logged relative to base,
    // so the expected "line2 line3 line4" holds wherever the snippet lands in the script. The
    // count of 1000 carries on from one loop to the next: 10 calls after 10000 rounds, 15 after
    // 5000 more.
    EXPECT_THAT(Run(R"(
        local function ShowAll(...)
            local shown = {}
            for i = 1, select('#', ...) do shown[i] = tostring((select(i, ...))) end
            Show(table.concat(shown, ','))
        end
        local function f() end
        ShowAll(debug.gethook())
        debug.sethook(f, 'cr', 5) ShowAll(debug.gethook() == f, select(2, debug.gethook()))
        local h, m, c = debug.gethook() debug.sethook() ShowAll(debug.gethook()) debug.sethook(h, m, c)
        ShowAll(debug.gethook() == f, select(2, debug.gethook())) debug.sethook()
        debug.sethook(f, 'l') local co = coroutine.create(function() ShowAll(debug.gethook()) end)
        ShowAll(debug.gethook(co)) coroutine.resume(co) debug.sethook()
        local n = 0 debug.sethook(function(e, l) n = n + 1 end, '', 7) for i = 1, 1000 do end debug.sethook() ShowAll(n)
        local base = debug.getinfo(1, 'l').currentline
        local lines = {} debug.sethook(function(e, l) lines[#lines + 1] = e .. (l - base) end, 'l')
        local x = 1
        x = x + 1
        debug.sethook() ShowAll(table.concat(lines, ' '))
        local events = {} debug.sethook(function(e, l) events[#events + 1] = e .. tostring(l) end, 'cr')
        math.floor(1.5) debug.sethook() ShowAll(table.concat(events, ' '))
        local k = 0 local wrapped = coroutine.wrap(function()
            debug.sethook(function() k = k + 1 end, '', 3) for i = 1, 100 do end debug.sethook() end)
        wrapped() ShowAll(k, debug.gethook())
        local m = 0 debug.sethook(function() m = m + 1 end, '', 1000) for i = 1, 10000 do end
        local early = m for i = 1, 5000 do end debug.sethook() ShowAll(early, m)
        ShowAll(pcall(function() debug.sethook(function() debug.sethook() error('boom', 0) end, '', 1) local y = 1 end))
        ShowAll(pcall(debug.sethook, 'x')) ShowAll(pcall(debug.sethook, f, 1, 'x'))
        local other = coroutine.create(f) debug.sethook(other, f, 'r', 3)
        ShowAll(debug.gethook(other) == f, select(2, debug.gethook(other))) ShowAll(debug.gethook()))"),
                ElementsAre("10039 =nil,,0", "10039 =true,cr,5", "10039 =nil,,0", "10039 =true,cr,5", "10039 =nil,l,0",
                            "10039 =nil,l,0", "10039 =334", "10039 =line2 line3 line4",
                            "10039 =returnnil callnil returnnil callnil", "10039 =53,nil,,0", "10039 =10,15",
                            "10039 =false,boom", "10039 =false,bad argument #2 to '?' (string expected, got no value)",
                            "10039 =false,bad argument #3 to '?' (number expected, got string)", "10039 =true,r,3",
                            "10039 =nil,,0"));
}

TEST_F(Script, ExitEndsTheProgramAsClosingTheWindowDoes) {
    const struct {
        const char* Received;
        const char* DisConnected;
        int Status;
    } cases[] = {
        {"os.exit(3)", "", 3},
        {"os.exit()", "", 0},
        {"while true do pcall(os.exit, 3) end", "", 3},
        {"coroutine.wrap(function() pcall(os.exit, 3) end)() while true do end", "", 3},
        {"do return end", "os.exit(5) SendData('after')", 5},
    };
    for (const auto& [received, disConnected, status] : cases) {
        // The send of 'after' stands behind the exit, so a script that went on, even because pcall
        // caught the exit, would give the peer more than "bye". The last case leaves OnReceive
        // early; Lua takes a return only at the end of a block, hence its "do return end".
        UseScript(fmt::format(R"(
            function OnReceive() {} SendData('after') end
            function OnDisConnected() SendData('bye') {} end)",
                              received, disConnected));
        auto peer = StartAsClient();
        peer.Send("x");
        WaitFor("<x");
        // Here the exit sits in OnDisConnected, which does not run until the port is stopped.
        if (*disConnected) {
            Stop();
        }
        // An empty optional means that no exit was asked for, which keeps it apart from the status
        // 0 of a plain os.exit().
        WaitUntil([&] { return ExitStatus().has_value(); });
        EXPECT_EQ(ExitStatus(), status) << received << disConnected;
        // What the window does when it closes.
        Stop();

        EXPECT_EQ(peer.ReadToEnd(), "bye") << received << disConnected;
        WaitForTheEnd();
        EXPECT_THAT(Log(), Contains("10011")) << received << disConnected;
        // An exit cuts the handler short just as an interrupt does, but it must not be logged as a
        // script error.
        EXPECT_THAT(Log(), Not(Contains(HasSubstr("10041")))) << received << disConnected;
        StartAfresh();
    }
}

TEST_F(Script, OneThatSleepsInALoopIsInterruptedJustAsSoon) {
    UseScript("function OnConnected() while true do Logput(1, 'round') os.execute('sleep 0.5') end end");
    auto peer = StartAsClient();
    WaitFor("10039 round");
    Stop();
    const auto rounds = std::ranges::count(Log(), "10039 round");
    WaitForTheEnd();

    // A round takes about half a second, so four more leave the interrupt roughly two seconds to
    // arrive. The count was taken just after Stop, since the rounds before it depend on the
    // machine.
    EXPECT_LE(std::ranges::count(Log(), "10039 round"), rounds + 4);
}

TEST_F(Script, WhatRunsAgainAfterACallThatReturnsLateIsInterruptedAtOnce) {
    // Stop arrives during the two seconds of sleep. The loop behind it would reveal itself at
    // once, in the log and at the peer, so the interrupt has to strike before its first statement.
    constexpr char kLate[] = "os.execute('sleep 2') while true do Logput(1, 'late') SendData('late') end";
    // The second form runs the same code in a coroutine made after the hook was cleared, so there
    // is no hook for it to inherit.
    for (const std::string& connected :
         {std::string(kLate), fmt::format("debug.sethook() coroutine.wrap(function() {} end)()", kLate)}) {
        UseScript(fmt::format("function OnConnected() Logput(1, 'sleeping') {} end", connected));
        auto peer = StartAsClient();
        WaitFor("10039 sleeping");
        Stop();

        EXPECT_TRUE(peer.ReadToEnd().empty()) << connected;
        WaitForTheEnd();
        EXPECT_THAT(Log(), Not(Contains("10039 late"))) << connected;
        EXPECT_THAT(Log(), Contains(HasSubstr("interrupted"))) << connected;
        StartAfresh();
    }
}

TEST_F(Script, CoroutinesResumeYieldAndFailAsInPlainLua) {
    // The first resume yields 1 + 2, the second passes 'oops' into the waiting yield, which raises
    // it, and the third finds the coroutine dead. A coroutine that has resumed another is
    // "normal", not "running", and outer is resumed in that state. Two returned nils are counted
    // with select, giving 3 with the leading true, as Show would drop them.
    EXPECT_THAT(Run(R"(
        local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) error(c, 0) end)
        Show(coroutine.resume(co, 1, 2))
        Show(coroutine.resume(co, 'oops'))
        Show(coroutine.resume(co))
        Show(coroutine.resume(coroutine.create(function() return coroutine.resume(coroutine.running()) end)))
        local outer
        outer = coroutine.create(function()
            return coroutine.resume(coroutine.create(function() return coroutine.resume(outer) end))
        end)
        Show(coroutine.resume(outer))
        Show(select('#', coroutine.resume(coroutine.create(function() return nil, nil end))))
        local twice = coroutine.wrap(function(x) x = coroutine.yield(x * 2) return x * 2 end)
        Show(twice(2), twice(5), pcall(twice))
        Show(pcall(coroutine.resume, 1))
        Show(pcall(coroutine.wrap, print)))"),
                ElementsAre("10039 =true,3", "10039 =false,oops", "10039 =false,cannot resume dead coroutine",
                            "10039 =true,false,cannot resume running coroutine",
                            "10039 =true,true,false,cannot resume normal coroutine", "10039 =3",
                            "10039 =4,10,false,cannot resume dead coroutine",
                            "10039 =false,bad argument #1 to '?' (coroutine expected)",
                            "10039 =false,bad argument #1 to '?' (Lua function expected)"));
}

// Functions that return a status give 1 for a wrong number of arguments and a higher number for an
// argument of the wrong type: TableCat({}) is 1, TableCat(1, {}) is 2, TableCat({}, 1) is 3. The
// bit functions return nothing at all in such cases, which select('#') shows as 0.
TEST_F(Script, FunctionsKeepToTheirArgumentRules) {
    // Numbers lose their fraction and then all but their low bits: 300 becomes 300 - 256 = 44, -1
    // becomes 255, and infinity and NaN become 0. StringToTable differs twice: it stops at a NUL
    // and gives signed values, so byte 255 comes out as -1. The __index that raises an error shows
    // that TableCat reads its tables without metamethods.
    ExpectValues({
        {"SetTimer(), SetTimer(1, 2, 3, 4), SetTimer('x'), SetTimer(1, 2, true), SetTimer(1/0)", "1,1,2,2,0"},
        {"KillTimer(1, 2), KillTimer({}), KillTimer(7), KillTimer()", "1,2,0,0"},
        {"BitOr(0x1F0, 0x0F, 'more'), BitAnd('7', -2), BitOff(0xFF, 0x0F)", "255,6,240"},
        {"BitOr(0/0, 1), BitOr(1e300, 2), BitAnd(2^40 + 3.9, 255), BitAnd(-1.9, 255)", "1,2,3,255"},
        {"select('#', BitOr(1)), select('#', BitAnd(1, 2, 3)), select('#', BitOff(1, {}))", "0,0,0"},
        {"StringToTable('a\\255\\0b'), StringToTable(''), StringToTable(12)", "[97 -1],[],[49 50]"},
        {"StringToTable(), StringToTable({})", "1,2"},
        {"TableCat({1, 300}, {-1, '2', 'x', 4}), TableCat({}), TableCat(1, {}), TableCat({}, 1)", "[1 44 255 2],1,2,3"},
        {"TableCat(setmetatable({}, {__index = error}), {1/0})", "[0]"},
        {"SetEditorData({300, -1}), GetEditorData(), SetEditorData(12), GetEditorData()", "0,[44 255],0,[49 50]"},
        {"SetEditorData({}), GetEditorData(), GetEditorData(nil), SetEditorData(), SetEditorData(true)", "0,[],1,1,2"},
    });
}

TEST_F(Script, FileFunctionsTellEachFailureApart) {
    // Reading tells a missing file (3) from an empty one (4) and from one that opens but cannot be
    // read to an end (5), such as a folder or /dev/zero. Writing checks the name before the data,
    // so (nil, {}) is 2 and (nil, 'f') is 3. On Linux /dev/full opens and then refuses the bytes,
    // which separates 5 from the 4 of a path that cannot be opened.
    ExpectValues({
        {"FileWrite({0, 200}, '試験'), FileRead('試験'), FileWrite('', '試験'), FileRead('試験')", "0,[0 200],0,4"},
        {"FileRead(), FileRead({}), FileRead('missing'), FileRead('.'), FileRead('/dev/zero')", "1,2,3,5,5"},
        {"FileWrite('a'), FileWrite(nil, {}), FileWrite(nil, 'f'), FileWrite('a', 'no/f')", "1,2,3,4"},
        {"FileWrite('a', '/dev/full')", "5"},
    });
    // Reading back what was written would also succeed under a garbled name; this checks the name
    // on disk.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "試験"));
}

TEST_F(Script, LogputAndSendDataLogTheirMistakes) {
    // The kind is cut to a whole number, so 2.9 logs as 2 does, and a kind of 0 ends up under
    // 10041. The bracketed number tells the mistakes apart: 1 for a missing argument, 2 for a bad
    // kind, 3 for a bad text.
    EXPECT_THAT(
        Run("Logput(2.9, 3.5) Logput(0, 'w') Logput(1) Logput({}, {}) Logput(1, {})"),
        ElementsAre("10040 3.5", "10041 w", "10041 ﾊﾟﾗﾒｰﾀｴﾗｰ [1]", "10041 ﾊﾟﾗﾒｰﾀｴﾗｰ [2]", "10041 ﾊﾟﾗﾒｰﾀｴﾗｰ [3]"));
    constexpr char kMistake[] = "10041 ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (SendData)";
    // The first three calls are the mistakes, and the script goes on after each. Empty data is no
    // mistake and leaves no line, and an odd second argument does not stop 'b' or 'c' from being
    // sent.
    EXPECT_THAT(Run("SendData() SendData(true) SendData('a', 0, 0) SendData('') SendData({}) SendData('b', 5) "
                    "SendData('c', {})"),
                ElementsAre(kMistake, kMistake, kMistake, ">b", ">c"));
}

// The script puts the registry entry back before it calls Show, so that only SetEditorData meets
// the spoilt registry.
TEST_F(Script, AnErrorInsideAFunctionUnwindsIt) {
    // The bytes are alive when the registry turns out to be spoilt; the leak checker watches them.
    EXPECT_THAT(Run(R"(
        local registry = debug.getregistry()
        local context = registry.KestruneDataReg
        registry.KestruneDataReg = nil
        local _, message = pcall(SetEditorData, ('x'):rep(1000))
        registry.KestruneDataReg = context
        Show(message))"),
                ElementsAre(HasSubstr("KestruneDataReg is missing")));
}

TEST_F(Script, FiftyConnectionsRunSideBySideAndOneSendWakesOne) {
    // count is a local of the script, yet each peer reads 1, 2, 3, so connections must not share
    // their Lua state. The timers keep all fifty scripts reading and writing the editor data
    // meanwhile.
    UseScript(R"(
        local count = 0
        function OnConnected() SetTimer(1) end
        function OnTimer() SetEditorData(GetEditorData()) end
        function OnSendPush() Logput(1, 'pushed') end
        function OnReceive() count = count + 1 SendData(count) end)");
    StartServer();
    std::vector<TcpPeer> peers;
    std::generate_n(std::back_inserter(peers), 50, [&] { return Connect(); });
    Send();
    WaitFor("10039 pushed");

    for (const char* count : {"1", "2", "3"}) {
        // All peers send before the first is read, so that the scripts have work at the same time.
        // Three rounds keep each answer to one digit, which Read(1) takes whole.
        for (TcpPeer& peer : peers) {
            peer.Send("?");
        }
        for (TcpPeer& peer : peers) {
            EXPECT_EQ(peer.Read(1), count);
        }
    }
    // Checked after the rounds, when a second script woken by the same Send would have had time to
    // log.
    EXPECT_THAT(Log(), Contains("10039 pushed").Times(1));
}

TEST_F(Script, ModulesOfTheCurrentDirectoryAddAndReplaceFunctions) {
    namespace fs = std::filesystem;
    for (const char* name : {"b.so", "a.dll", ".hidden.so", "c.txt", "cut.so"}) {
        fs::copy_file(GetModuleDir() / "probe_module.so", folder_ / name);
    }
    fs::resize_file(folder_ / "cut.so", 5000);
    fs::copy_file(GetModuleDir() / "stranger.so", folder_ / "stranger.so");
    fs::create_directory(folder_ / "folder.so");
    folder_.Write("foreign.dll", "MZ");

    modules_.LoadAll();

    // Of eight entries only a.dll and b.so count; the rest have a hidden name, another extension,
    // a broken or foreign content, or are a folder. a.dll comes first although b.so was copied
    // first, so the order is by name.
    ASSERT_EQ(modules_.Modules().size(), 2U);
    EXPECT_EQ(modules_.Modules()[0].FullPath, folder_ / "a.dll");
    EXPECT_EQ(modules_.Modules()[1].Functions.back().Name, std::string(127, 'x'));
    // A module's function takes the place of a built-in of the same name, as BitOff shows, and an
    // error raised in one can be caught by the script's pcall.
    ExpectValues({{"Twice(21), BitOff(1, 1), type(abort), tostring((pcall(Twice)))", "42,the module's,nil,false"}});
}

TEST_F(Script, AModuleWhoseNamesNeverEndIsAskedForABoundedNumber) {
    for (const char* name : {"counting_module.so", "repeating_module.so"}) {
        std::filesystem::copy_file(GetModuleDir() / name, folder_ / name);
    }
    modules_.LoadAll();

    ASSERT_EQ(modules_.Modules().size(), 2U);
    // Asking stops at 1024 names, the last of them numbered 1023. Names without an address stay in
    // this list but are not given to the script, where type() finds nil.
    const std::vector<LuaModuleFunc>& counted = modules_.Modules()[0].Functions;
    ASSERT_EQ(counted.size(), 1024U);
    EXPECT_EQ(counted.back().Name, "Again1023");
    EXPECT_EQ(counted.back().Address, nullptr);
    // The other module keeps giving the same name, and it is listed once.
    EXPECT_THAT(modules_.Modules()[1].Functions, ElementsAre(testing::Field(&LuaModuleFunc::Name, "Again")));
    ExpectValues({{"Again(), type(Again1), type(Again1023)", "again,nil,nil"}});
}

TEST_F(Script, TheDocumentedModuleAddsItsFunction) {
    EXPECT_THAT(ReadProjectFile("docs/extensions.md"), HasSubstr(ReadProjectFile("examples/module/checksum.c")));
    std::filesystem::copy_file(GetModuleDir() / "checksum.so", folder_ / "checksum.so");
    modules_.LoadAll();

    // 1 + 2 + 255 is 258, which leaves 2 in eight bits; the 4 behind the string is not added.
    ExpectValues({{"Checksum({1, 2, 255, 'end', 4})", "2"}, {"Checksum({})", "0"}});
}

TEST_F(Script, TheRelayExampleJoinsTheTwoPorts) {
    std::string relay = ReadProjectFile("examples/scripts/relay.lua");
    UseBareScript(relay, 0);
    // replace changes relay itself, so port 0 has to be given its script first. The two scripts
    // then differ only in this one number.
    UseBareScript(relay.replace(relay.find("= 2"), 3, "= 1"), 1);
    // Port 1 gets its connection before a client reaches port 0, so the relay has somewhere to
    // pass the question.
    auto server = StartAsClient(1);
    auto client = StartAndConnect(0);
    const std::string question = Pattern(100'000);

    client.Send(question);
    // EXPECT_TRUE keeps a mismatch from printing two texts of 100,000 bytes.
    EXPECT_TRUE(server.Read(question.size()) == question);
    server.Send("answer");
    EXPECT_EQ(client.Read(6), "answer");
}

TEST_F(Script, TheDocumentedHttpResponderAnswers) {
    const std::string responder = ReadProjectFile("examples/scripts/http_responder.lua");
    EXPECT_THAT(ReadProjectFile("docs/scripting.md"), HasSubstr(responder));
    UseBareScript(responder);
    // The request below is 40 bytes long, so it arrives in at least three pieces and the script
    // has to put them together.
    Settings().RecvBufferSize = 16;
    auto peer = StartAndConnect();

    peer.Send("GET /hello HTTP/1.1\r\nHost: localhost\r\n\r\n");

    EXPECT_THAT(peer.ReadToEnd(), testing::EndsWith("\r\n\r\nKestrune got a request for /hello\n"));
}

}  // namespace
}  // namespace kestrune::test
