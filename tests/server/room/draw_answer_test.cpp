/*
 * Runs field lists through ReadDraw and compares the card positions it returns, where an empty
 * list means standing pat and nullopt means the answer is refused as a whole.
 */
#include <gtest/gtest.h>

#include "server/room/wire/draw_answer.h"

namespace room {
namespace {

TEST(DrawAnswer, OnlyTheFourCardFlags)
{
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        Fields fields;
        // The positions come out ascending whatever the order of the fields: C3 before C0 gives
        // {0, 3}. A C followed by digits must be exactly one of the four flags, used once and set
        // to 1, while CHAT is passed over like Q or T.
        std::optional<std::vector<int>> expected;
    } rows[] = {
        {"stands pat", {{"Q", "7"}, {"T", "BUTTON"}, {"RT", "900"}, {"IT", "3"}}, std::vector<int>{}},
        {"two cards", {{"Q", "7"}, {"C3", "1"}, {"C0", "1"}}, std::vector<int>{0, 3}},
        {"all four", {{"C0", "1"}, {"C1", "1"}, {"C2", "1"}, {"C3", "1"}}, std::vector<int>{0, 1, 2, 3}},
        {"six flags", {{"C0", "1"}, {"C1", "1"}, {"C2", "1"}, {"C3", "1"}, {"C4", "1"}, {"C5", "1"}}, std::nullopt},
        {"a flag other than 1", {{"C1", "0"}}, std::nullopt},
        {"a flag of two digits", {{"C01", "1"}}, std::nullopt},
        {"the same card twice", {{"C2", "1"}, {"C2", "1"}}, std::nullopt},
        {"other keys starting with C pass", {{"CHAT", "hi"}, {"C1", "1"}}, std::vector<int>{1}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ReadDraw(row.fields), row.expected) << row.name;
}

} // namespace
} // namespace room
