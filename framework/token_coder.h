#pragma once
// Turns a 32-bit word into a 24-symbol token and back. A time-based salt makes every token
// of a word differ; a marker and a check field let the decoder refuse foreign text. Stored
// settings (the remembered password) use this form, so it must never change.
#include <cstdint>

#include "framework/tstring.h"

class TokenCoder {
public:
    static constexpr const char* kAlphabet = "Hd3pR8xWq2Lk6TnB";
    static constexpr uint32_t kTokenLength = 24;

    static bool Encode(uint32_t word, TString& token);
    // False for anything Encode cannot have written (wrong length, a symbol outside the
    // alphabet, a bad marker or check field); word is 0 first.
    [[nodiscard]] static bool Decode(const TString& token, uint32_t& word);

    // Exchanges positions i and 23 - i for even i below 12; its own inverse.
    static void Shuffle(char* text);
};
