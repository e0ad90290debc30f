/*
 * Packs a 32-bit word into a fixed-length text token and back. Encode writes salt, masked word,
 * marker and check as hex, shuffles the digits and maps them to another alphabet. Decode undoes
 * these steps in reverse and rejects a wrong marker or check.
 */
#include "framework/token_coder.h"

#include "platform/sys/clock.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kKey32 = 0x5a17e2c4u;
constexpr uint32_t kKey16 = 0xa6d1u;
constexpr uint32_t kMarker = 0x1234u;
constexpr char kHex[] = "0123456789abcdef";

uint32_t ReadHex(const char* digits, int count)
{
    uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 16 + static_cast<uint32_t>(std::strchr(kHex, digits[i]) - kHex);
    return v;
}

} // namespace

// Swaps 0 with 23, 2 with 21, up to 10 with 13; no position is used twice, so a second call
// restores the text.
void TokenCoder::Shuffle(char* text)
{
    for (int i = 0; i < 12; i += 2)
        std::swap(text[i], text[23 - i]);
}

bool TokenCoder::Encode(uint32_t word, TString& token)
{
    const uint32_t salt = 0u - platform::TickCount();
    char digits[kTokenLength + 1];
    std::snprintf(digits, sizeof digits, "%08x%08x%04x%04x", salt, salt ^ word ^ kKey32, kMarker,
                  (word ^ kKey16) & 0xFFFFu);
    Shuffle(digits);
    for (uint32_t i = 0; i < kTokenLength; ++i)
        digits[i] = kAlphabet[std::strchr(kHex, digits[i]) - kHex];
    token.Assign(digits, kTokenLength);
    return true;
}

bool TokenCoder::Decode(const TString& token, uint32_t& word)
{
    word = 0;
    if (token.length() != kTokenLength)
        return false;
    char digits[kTokenLength + 1] = {};
    for (uint32_t i = 0; i < kTokenLength; ++i) {
        // strchr would match a null character at the alphabet's own terminator, so it is refused
        // first.
        const char* at = token[i] ? std::strchr(kAlphabet, token[i]) : nullptr;
        if (!at)
            return false;
        digits[i] = kHex[at - kAlphabet];
    }
    Shuffle(digits);
    const uint32_t f0 = ReadHex(digits, 8);
    const uint32_t f1 = ReadHex(digits + 8, 8);
    const uint32_t f2 = ReadHex(digits + 16, 4);
    const uint32_t f3 = ReadHex(digits + 20, 4);
    if (f2 != kMarker)
        return false;
    // Salt and key cancel out. word is set even if the check below fails, so callers must go by
    // the result.
    word = f0 ^ f1 ^ kKey32;
    return f3 == ((word ^ kKey16) & 0xFFFFu);
}
