#include <atomic>
#include <map>
#include <thread>

#include <gmock/gmock.h>

#include "editors/script/lua_colorizer.h"
#include "editors/script/script_document.h"
#include "platform/os/cp932.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

using namespace std::literals;

/// A letter for each byte: the number of its keyword set, 'c' in a comment, else a dot.
std::string Letters(const LineColors& colors) {
    const std::map<ColorRef, char> letters{
        {0x000000, '.'}, {0xC80000, '1'}, {0x000080, '2'}, {0xFF00FF, '3'}, {0x009600, 'c'}};
    std::string result;
    for (const ColorRef color : colors) {
        result += letters.at(color);
    }
    return result;
}

CLuaColorizer SampleColorizer() {
    CLuaColorizer colorizer;
    colorizer.Keywords1 = {"if", "end"};
    colorizer.Keywords2 = {"end", "Log"};
    colorizer.Keywords3 = {"Log", "Crc"};
    return colorizer;
}

TEST(LuaColorizer, ColoursWholeWordsAndTheCommentsOutsideQuotes) {
    const std::pair<const char*, const char*> lines[] = {
        {"", ""},
        {"end Log(Crc)", "111.222.333."},
        {"end_x ending x1end End", "111..................."},
        {"ｱend endｱ ｢end", "...........111"},
        {"--", "cc"},
        {"-", "."},
        {"a - -1", "......"},
        {"  --end", "..ccccc"},
        {"end--", "111cc"},
        {"'if' --x", ".11..ccc"},
        {R"('--' "--" --)", "..........cc"},
        {R"("'" -- ')", "....cccc"},
        {R"('\'--' --)", ".......cc"},
        {R"("\"--" --)", ".......cc"},
        {"'open --", "........"},
        {"\x83--", "..."},
        {"\x83' --", "...cc"},
        {"\x83\x89--", "..cc"},
        {"if\x83", "11."},
    };
    const CLuaColorizer colorizer = SampleColorizer();
    for (const auto& [text, expected] : lines) {
        const std::string line = text[0] == '\xEF' ? Utf8ToCp932(text) : text;
        EXPECT_EQ(Letters(colorizer.ColorLine(line)), expected) << line;
    }
}

TEST(KeywordColorizer, TakesTheWordsOfAFileIntoItsFirstSet) {
    const TempFolder folder;
    CKeywordColorizer colorizer;
    colorizer.LoadKeywordFile(folder / "missing");
    colorizer.LoadKeywordFile(folder.Write("blank", " \r\n"));
    colorizer.LoadKeywordFile(folder.Write("words", " do\tif\r\ndo " + std::string(513, 'x')));
    EXPECT_THAT(colorizer.Keywords1, testing::ElementsAre("do", "if", "xx", std::string(511, 'x')));
}

TEST(ScriptDocument, LoadsATextAsLinesThatEndWithAnEmptyOne) {
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"", "\r\n"},
        {"abc", "abc\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\tx\nabc\tx\t\tx", "    x\r\nabc x       x\r\n"},
        {"ab\0cd\n"sv, "ab\r\n"},
    };
    ScriptDocument document(4);
    for (const auto& [loaded, expected] : texts) {
        document.SetText(loaded);
        EXPECT_EQ(document.GetText(), expected);
        document.SetText(expected);
        EXPECT_EQ(document.GetText(), expected);
    }

    document.Undo();
    EXPECT_EQ(document.GetText(), "");
    EXPECT_FALSE(document.CanUndo());
    document.SetText("");
    EXPECT_FALSE(document.CanRedo());
}

TEST(ScriptDocument, KeepsColoursAndTheLongestLineUpToDate) {
    const CLuaColorizer colorizer = SampleColorizer();
    ScriptDocument document(4);
    const CColorTextBuffer& lines = document.Lines();
    document.SetText("if --\n12345\nend");
    EXPECT_EQ(Letters(lines.GetLineColors(0)), ".....");
    document.SetColorizer(colorizer);
    EXPECT_EQ(Letters(lines.GetLineColors(0)), "11.cc");

    document.MoveCaret({0, 4}, false);
    document.InsertText("\nLog ");
    EXPECT_EQ(Letters(lines.GetLineColors(0)), "11..");
    EXPECT_EQ(Letters(lines.GetLineColors(1)), "222..");
    document.Select({{1, 0}, {2, 0}});
    document.DeleteCharAt();
    EXPECT_EQ(lines.LongestLine(), 5);
    document.DeleteCharAt();
    EXPECT_EQ(lines.LongestLine(), 4);
    document.SetText("");
    EXPECT_EQ(lines.LongestLine(), 0);
}

TEST(ScriptDocumentThreads, AnotherThreadReadsOnlyFinishedEdits) {
    ScriptDocument document(4);
    document.SetText("head tail");
    std::atomic<int> reads = 0;
    const std::jthread reader([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); ++reads) {
            EXPECT_THAT(document.GetText(), testing::AnyOf("head tail\r\n", "head\r\n1\r\n2 tail\r\n"));
        }
    });
    for (int round = 0; round < 2000 || reads < 2000; ++round) {
        document.MoveCaret({0, 4}, false);
        document.InsertText("\n1\n2");
        document.Undo();
        document.Redo();
        document.SetText("head tail");
    }
}

}  // namespace
}  // namespace kestrune::test
