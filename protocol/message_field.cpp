#include "protocol/message_field.h"

#include <charconv>

std::optional<int64_t> ParseExactInt(std::string_view text, int64_t lo, int64_t hi)
{
    // from_chars takes a leading "-" but no "+" or blank, so the text is the number alone.
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || value < lo || value > hi)
        return std::nullopt;
    return value;
}
