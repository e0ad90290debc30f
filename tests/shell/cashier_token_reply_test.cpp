/*
 * Feeds ReadTokenReply messages of several types and checks the kind and text it returns. The
 * cases fix which field counts first: a filled "E" wins over type, command and token, and without
 * one both type 253 and the command GETSESSIONTOKEN are needed for a token.
 */
#include "shell/cashier/cashier_token_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = cashier::TokenReply::Kind;

TEST(CashierTokenReply, ReadsWhatTheRoomSends)
{
    struct Case {
        const char* label;
        int32_t type;
        std::vector<std::pair<const char*, const char*>> fields;
        Kind kind;
        std::string text;
    };
    const std::string boxStart = "Failed to submit your request.  Error message:\r\n\r\n";
    const std::string boxEnd = "\r\n\r\nIf you have any questions, please click 'Manager' for live chat.";
    // The "+", "/" and "%20" of the token come back unchanged, neither decoded nor escaped. A
    // reply without "ST" still has the kind kToken, with an empty text, so a caller has to look at
    // the text as well as the kind.
    const Case cases[] = {
        {"a token", 253, {{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "9f2c+4e/71%20"}}, Kind::kToken, "9f2c+4e/71%20"},
        {"no token", 253, {{"CMDTYPE", "GETSESSIONTOKEN"}}, Kind::kToken, ""},
        {"an error",
         253,
         {{"CMDTYPE", "GETSESSIONTOKEN"}, {"E", "Please log in first."}, {"ST", "T"}},
         Kind::kError,
         boxStart + "Please log in first." + boxEnd},
        {"an error of any type", 10, {{"E", "Closed"}}, Kind::kError, boxStart + "Closed" + boxEnd},
        {"an empty error is none", 253, {{"CMDTYPE", "GETSESSIONTOKEN"}, {"E", ""}, {"ST", "T"}}, Kind::kToken, "T"},
        {"another command", 253, {{"CMDTYPE", "OTHER"}, {"ST", "T"}}, Kind::kOtherCommand, ""},
        {"no command", 253, {{"ST", "T"}}, Kind::kOtherCommand, ""},
        {"another type", 176, {{"CMDTYPE", "GETSESSIONTOKEN"}, {"ST", "T"}}, Kind::kNotForUs, ""},
    };
    for (const Case& c : cases) {
        CQZMessage message(c.type);
        for (const auto& [key, value] : c.fields)
            message.Set(key, value);
        const cashier::TokenReply reply = cashier::ReadTokenReply(message);
        EXPECT_EQ(reply.kind, c.kind) << c.label;
        EXPECT_EQ(reply.text, c.text) << c.label;
    }
}

} // namespace
