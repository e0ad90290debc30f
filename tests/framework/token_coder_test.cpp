/*
 * Checks a coder that turns a 32-bit word into a 24-symbol token and back. Encoding takes a salt
 * from the tick count, so the tests pin the manual clock first to get repeatable tokens. They
 * cover fixed known tokens, round trips over many words, the refusal of altered text, and the
 * symbol shuffle on its own.
 */
#include "framework/token_coder.h"

#include "platform/sys/clock.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

class TokenCoderTest : public ::testing::Test {
protected:
    // The clock setting is shared by the whole program, so a pinned clock would otherwise carry
    // over into later tests.
    void TearDown() override { platform::UseRealClock(); }
};

TEST_F(TokenCoderTest, KnownTokens)
{
    // Tokens fixed by the salt (the negated tick count): stored settings hold such tokens.
    const struct {
        uint64_t tick;
        uint32_t word;
        const char* token;
    } rows[] = {
        {0, 0, "dHxHRH3HRL3Wnd68dHpHLHTH"},
        {1, 0x616c6963, "3BBBRB3BqRRRWq86dBpB6BkB"},
        {0x12345678, 0xFFFFFFFF, "nT2kR23qpqRpk3kRdqpL863n"},
    };
    for (const auto& r : rows) {
        platform::SetManualClock(r.tick);
        TString token;
        ASSERT_TRUE(TokenCoder::Encode(r.word, token));
        EXPECT_EQ(ToStd(token), r.token) << r.word;
        // Starts at 1 so that the first row, whose word is 0, passes only if Decode really writes
        // the result.
        uint32_t back = 1;
        EXPECT_TRUE(TokenCoder::Decode(TString(r.token), back));
        EXPECT_EQ(back, r.word);
    }
}

TEST_F(TokenCoderTest, EveryWordRoundTripsAndTokensDifferByTime)
{
    std::mt19937 rng(20060309);
    const uint32_t edges[] = {0u, 1u, 0x1234u, 0xa6d1u, 0x5a17e2c4u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (int i = 0; i < 2000; ++i) {
        // The first eight rounds use the edge values, one for each element of the array; the rest
        // are random.
        const uint32_t word = i < 8 ? edges[i] : static_cast<uint32_t>(rng());
        platform::SetManualClock(rng());
        TString a, b;
        TokenCoder::Encode(word, a);
        // One tick gives another salt, which is enough to make two tokens for the same word
        // differ.
        platform::AdvanceManualClock(1);
        TokenCoder::Encode(word, b);
        ASSERT_NE(ToStd(a), ToStd(b));
        uint32_t wa = 0, wb = 0;
        ASSERT_TRUE(TokenCoder::Decode(a, wa) && TokenCoder::Decode(b, wb)) << word;
        ASSERT_EQ(wa, word);
        ASSERT_EQ(wb, word);
        ASSERT_EQ(a.length(), 24u);
        ASSERT_EQ(std::strspn(a.c_str(), TokenCoder::kAlphabet), 24u);
    }
}

TEST_F(TokenCoderTest, RefusesForeignText)
{
    platform::SetManualClock(777);
    TString good;
    TokenCoder::Encode(0xCAFEBABE, good);
    const std::string g = ToStd(good);
    uint32_t word = 5;
    // One symbol short is refused, and so is one too many below. A refusal also resets the output,
    // from 5 to 0.
    EXPECT_FALSE(TokenCoder::Decode(TString(g.substr(0, 23).c_str()), word));
    EXPECT_EQ(word, 0u);
    EXPECT_FALSE(TokenCoder::Decode(TString((g + "H").c_str()), word));
    EXPECT_FALSE(TokenCoder::Decode(TString(), word));

    // The marker and check fields land at these positions after the shuffle.
    for (int pos : {0, 2, 4, 6, 16, 18, 20, 22}) {
        std::string bad = g;
        // Swaps in a different symbol that also occurs in real tokens, so the alphabet check lets
        // it pass and the refusal must come from the fields themselves.
        bad[pos] = bad[pos] == 'H' ? 'd' : 'H';
        EXPECT_FALSE(TokenCoder::Decode(TString(bad.c_str()), word)) << pos;
    }
    for (char c : {'0', 'h', '-', ' '}) {
        std::string bad = g;
        bad[9] = c; // inside the salt: only the alphabet check refuses it
        EXPECT_FALSE(TokenCoder::Decode(TString(bad.c_str()), word)) << "symbol " << c;
    }
    std::string withZero = g;
    withZero[4] = '\0';
    // The explicit length keeps the token at 24 characters despite the zero inside it, so the
    // length check alone cannot refuse it.
    EXPECT_FALSE(TokenCoder::Decode(TString(withZero.data(), 24), word));
}

TEST_F(TokenCoderTest, ShuffleIsItsOwnInverse)
{
    char text[] = "abcdefghijklmnopqrstuvwx";
    // Each even position below 12 trades places with its mirror, 0 with 23, 2 with 21 and so on up
    // to 10 with 13, and the others stay. Repeating the same swaps undoes them.
    TokenCoder::Shuffle(text);
    EXPECT_STREQ(text, "xbvdtfrhpjnlmkoiqgseucwa");
    TokenCoder::Shuffle(text);
    EXPECT_STREQ(text, "abcdefghijklmnopqrstuvwx");
}

} // namespace
