/*
 * Checks the table of socket error texts: which codes it knows, that a known code has a name, a
 * description and an explanation, and what stands in where a text has nothing to add.
 */
#include "app/log/socket_error_text.h"

#include <gmock/gmock.h>

#include "platform/os/cp932.h"

namespace kestrune::test {
namespace {

using enum SocketErrorText;

TEST(SocketErrorTexts, EveryKnownCodeHasAllThreeAndNoneLosesACharacter) {
    int known = 0;
    for (int code = 0; code < 20000; ++code) {
        const bool named = !GetSocketErrorText(DefineName, code).empty();
        known += named;
        for (const SocketErrorText kind : {Description, Explanation}) {
            const std::string text = GetSocketErrorText(kind, code);
            EXPECT_EQ(!text.empty(), named) << code;
            // A question mark is taken as the trace of a lost character, so no text may contain a
            // real one. Searching bytes is enough, as the second byte of a CP932 character is
            // never 0x3F.
            EXPECT_EQ(text.find('?'), std::string::npos) << code;
        }
    }
    // Has to change with the table when a code is added or removed.
    EXPECT_EQ(known, 73);
}

TEST(SocketErrorTexts, TheNameStandsInWhereThereIsNothingMoreToSay) {
    EXPECT_EQ(GetSocketErrorText(DefineName, 10061), "WSAECONNREFUSED");
    EXPECT_EQ(GetSocketErrorText(Description, 10061), "Connection refused");
    EXPECT_EQ(Cp932ToUtf8(GetSocketErrorText(Explanation, 10061)), "接続が拒否された。");
    EXPECT_EQ(GetSocketErrorText(Description, 10101), "WSAEDISCON");
    EXPECT_EQ(GetSocketErrorText(Explanation, 11015), "WSA_QOS_GENERIC_ERROR");
}

TEST(SocketErrorTexts, ASendToAPeerThatHasClosedIsExplained) {
    // Linux reports such a send as a broken pipe, which the socket layer gives as 10053.
    EXPECT_THAT(Cp932ToUtf8(GetSocketErrorText(Explanation, 10053)),
                testing::HasSubstr("・send()：相手がすでに閉じた"));
}

}  // namespace
}  // namespace kestrune::test
