#pragma once
// The one way handlers read a message's fields: a field's text, and a field's exact decimal
// integer within the caller's bounds. A number that is garbled, signed where the bounds allow
// no sign, or outside the bounds is no number: the handler treats the field as absent rather
// than act on a value the server never meant.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/message.h"

inline std::optional<std::string> FindField(const CQZMessage& message, const TString& key)
{
    TString value;
    if (!message.Get(key, value))
        return std::nullopt;
    return ToStd(value);
}

// The field's text into out; false (out untouched) when absent.
inline bool ReadText(const CQZMessage& message, std::string_view key, std::string& out)
{
    TString value;
    if (!message.Get(TString(key), value))
        return false;
    out = ToStd(value);
    return true;
}

// "-"? digits, nothing before, between or after them, and lo <= value <= hi.
std::optional<int64_t> ParseExactInt(std::string_view text, int64_t lo, int64_t hi);

// The field's exact integer within [lo, hi]; nullopt when absent or not such a number.
template <std::integral T>
std::optional<T> ReadInt(const CQZMessage& message, const TString& key, T lo, T hi)
{
    static_assert(sizeof(T) < sizeof(int64_t) || std::signed_integral<T>, "bounds must fit int64_t");
    TString value;
    if (!message.Get(key, value))
        return std::nullopt;
    const std::optional<int64_t> n =
        ParseExactInt(std::string_view(value.c_str(), value.length()), int64_t(lo), int64_t(hi));
    if (!n)
        return std::nullopt;
    return T(*n);
}

// The same, into out; false (out untouched) when absent or not such a number.
template <std::integral T>
bool ReadInt(const CQZMessage& message, const TString& key, T lo, T hi, T& out)
{
    const std::optional<T> value = ReadInt<T>(message, key, lo, hi);
    if (value)
        out = *value;
    return value.has_value();
}
