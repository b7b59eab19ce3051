/*
 * Keeps the shipped examples working: the loopback settings file must equal the bytes its recipe
 * produces and then make two ports talk, and the HTTP responder script must answer curl.
 */
#include <fmt/format.h>

#include "editors/hex/hex_marker.h"
#include "platform/os/cp932.h"
#include "tests/e2e/program_fixture.h"
#include "tests/support/comm_set_writer.h"
#include "tests/support/project_files.h"

namespace kestrune::test {
namespace {

using Examples = ProgramFixture;

/// The recipe of examples/loopback/auto.kvt.
CCommSet LoopbackExample() {
    constexpr int kPort = 10240;
    CCommSet set;
    set.SetName = "Loopback";
    set.Description = "Port2 sends the editor's bytes to Port1 every two seconds, and Port1's script answers.";
    set.SendEditorBytes = CopyBytes(Utf8ToCp932("Hello, Kestrune!こんにちは、世界。\r\n"));
    // "Hello, " takes 7 bytes, so the marker covers the 8 letters of "Kestrune".
    set.SendMarkers = SerializeMarkers({{.Start = 7, .Length = 8, .BackColor = 0x99E0FF, .Comment = "a marker"}});
    set.Ports[0] = {.UsePort = true,
                    .CommType = CommType::TcpServer,
                    .ServerPort = kPort,
                    .ScriptControl = true,
                    .ScriptText = CopyBytes(ReadProjectFile("examples/loopback/port1.lua"))};
    set.Ports[1] = {
        .UsePort = true, .RemotePort = kPort, .ReconnectOn = true, .AutoSendOn = true, .AutoSendPeriodMs = 2000};
    return set;
}

TEST_F(Examples, TheLoopbackSettingsMakeThePortsTalk) {
    set_.SetFilePath = ProjectPath("examples/loopback/auto.kvt");
    const Bytes fromRecipe = CommSetFileBytes(LoopbackExample());
    // On a mismatch the right file is written next to the test binary, ready to be copied over the
    // example.
    if (ReadFileToArray(set_.SetFilePath) != fromRecipe) {
        const Path fresh = GetModuleDir() / "auto.kvt";
        WriteFileSafely(fresh, fromRecipe);
        FAIL() << "the example is not what its recipe makes; replace it with " << fresh;
    }
    ASSERT_EQ(set_.Load(), LoadResult::Ok);
    // The fixed port of the example could be taken on this machine, so both ends get the same free
    // one.
    Settings(0).ServerPort = Settings(1).RemotePort = FreePort();
    Launch();

    // In code page 932 the text has 16 bytes of ASCII, 9 characters of 2 bytes and a line end of
    // 2, together 36.
    WaitFor("<OK #1: 36 bytes", 1, 1);
}

TEST_F(Examples, CurlGetsItsAnswerFromTheHttpResponder) {
    const int port = UseServer();
    UseScript(ReadProjectFile("examples/scripts/http_responder.lua"));
    Launch();
    // Curl tries once, so this connection first makes sure that the server listens.
    TcpPeer::Connect(port);

    EXPECT_EQ(desktop_.Run({"curl", "--silent", "--fail", fmt::format("http://127.0.0.1:{}/hello", port)}),
              "Kestrune got a request for /hello");
}

}  // namespace
}  // namespace kestrune::test
