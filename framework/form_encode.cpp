/*
 * Walks the text once, byte by byte, and turns zero-separated names and values into a form body:
 * "a", 0, "b c", 0, "d" gives "a=b+c&d=".
 */
#include "framework/form_encode.h"

namespace {

TString& SafeChars()
{
    static TString chars;
    return chars;
}

bool IsAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

TString FormUrlEncode(const TString& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const TString& safe = SafeChars();
    TString out;
    uint32_t separators = 0;
    for (uint32_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            ++separators;
            out.Append(separators % 2 ? "=" : "&", 1);
        } else if (IsAlnum(c) || safe.FindChar(c) != TString::npos) {
            out.Append(&c, 1);
        } else if (c == ' ') {
            out.Append("+", 1);
        } else {
            // Made unsigned first, since a negative char would give a negative index into kHex:
            // byte 0xE9 splits into 14 and 9 and gives "%E9".
            const unsigned char u = static_cast<unsigned char>(c);
            const char escaped[3] = {'%', kHex[u >> 4], kHex[u & 15]};
            out.Append(escaped, 3);
        }
    }
    if (separators != 0 && separators % 2 == 0)
        out.Append("=", 1);
    return out;
}
