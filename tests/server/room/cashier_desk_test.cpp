// The room's cashier counter: tokens written to the file the web server reads, and its
// refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "protocol/message_types.h"
#include "server/room/cashier_desk.h"

namespace room {
namespace {

// "<absent>" stands for a missing field, so a refusal can be recognised by E being there at all,
// whatever its wording.
std::string Field(const CQZMessage& message, const char* key)
{
    TString value;
    return message.Get(key, value) ? ToStd(value) : "<absent>";
}

// The command defaults to the one that asks for a token; a test passes another to see it ignored.
CQZMessage TokenRequest(const char* kind, const char* command = "GETSESSIONTOKEN")
{
    CQZMessage m(msgtype::kCashierToken);
    m.Set("CMDTYPE", command);
    m.Set("TOKENTYPE", kind);
    return m;
}

// Gives each test its own empty token file and removes it afterwards, so tests neither see each
// other's tokens nor leave files behind.
struct CashierDeskTest : ::testing::Test {
    CashierDeskTest()
    {
        // A writable array, because mkstemp replaces the X's in place with the name it chose. It
        // also creates the file, which is reopened by name later, so the descriptor is closed at
        // once.
        char name[] = "/tmp/fp-tokens-XXXXXX";
        const int fd = ::mkstemp(name);
        ::close(fd);
        file = name;
    }
    ~CashierDeskTest() override { std::remove(file.c_str()); }
    // Opens the file anew on each call, so it sees what the desk has written so far.
    std::string Tokens() const
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string file;
};

TEST_F(CashierDeskTest, EachTokenIsNewAndWrittenWithTheAccountAndKind)
{
    CashierDesk desk({file, 0});
    DeskAnswer first, second;
    ASSERT_TRUE(desk.Answer(TokenRequest("DEP"), "demo", first));
    ASSERT_TRUE(desk.Answer(TokenRequest("LINK"), "demo", second));
    ASSERT_EQ(first.messages.size(), 1u);
    ASSERT_EQ(second.messages.size(), 1u);
    const std::string a = Field(first.messages[0], "ST"), b = Field(second.messages[0], "ST");
    // 32 hexadecimal digits, the length of 16 bytes.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(Field(first.messages[0], "CMDTYPE"), "GETSESSIONTOKEN");
    // One line per token in the order asked for: token, account, kind. The second request adds to
    // the file and does not replace the first line.
    EXPECT_EQ(Tokens(), a + " demo DEP\n" + b + " demo LINK\n");
}

TEST_F(CashierDeskTest, Refusals)
{
    CashierDesk desk({file, 0});
    DeskAnswer promo, loggedOut, unknownKind, other;
    ASSERT_TRUE(desk.Answer(TokenRequest("PROMO"), "demo", promo));
    EXPECT_EQ(Field(promo.messages.at(0), "E"), kNoPromotionsText);
    // An empty account name means nobody is logged in on this link.
    ASSERT_TRUE(desk.Answer(TokenRequest("DEP"), "", loggedOut));
    EXPECT_NE(Field(loggedOut.messages.at(0), "E"), "<absent>");
    ASSERT_TRUE(desk.Answer(TokenRequest("GOLD"), "demo", unknownKind));
    EXPECT_NE(Field(unknownKind.messages.at(0), "E"), "<absent>");
    // Another command gets no answer; other types are the game desk's.
    ASSERT_TRUE(desk.Answer(TokenRequest("DEP", "OTHER"), "demo", other));
    // The return value says whether the message type is the desk's own, not whether it replied:
    // true with no messages here, false for the log-in below.
    EXPECT_TRUE(other.messages.empty());
    DeskAnswer login;
    EXPECT_FALSE(desk.Answer(CQZMessage(msgtype::kLogin), "demo", login));
    // None of the refusals above may leave a token behind, so the file is still as empty as when
    // it was created.
    EXPECT_EQ(Tokens(), "");

    // The folder does not exist, so the token cannot be written. The person must get an error and
    // not a token the web server would never find.
    CashierDesk closed({"/nonexistent-folder/tokens", 0});
    DeskAnswer failed;
    ASSERT_TRUE(closed.Answer(TokenRequest("DEP"), "demo", failed));
    EXPECT_NE(Field(failed.messages.at(0), "E"), "<absent>");
}

} // namespace
} // namespace room
