/*
 * Holds one replaceable text callback together with the address of whoever installed it; reading
 * calls it anew each time.
 */
#include "shell/server_clock_text.h"

#include <utility>

namespace {

struct Source {
    const void* owner = nullptr;
    std::function<std::string()> text;
};

Source& Current()
{
    static Source source;
    return source;
}

} // namespace

void SetServerClockSource(const void* owner, std::function<std::string()> source)
{
    Current() = Source{owner, std::move(source)};
}

void ClearServerClockSource(const void* owner)
{
    // An owner that goes after its successor has installed must not remove the successor's clock.
    if (Current().owner == owner)
        Current() = Source{};
}

std::string ServerClockText()
{
    const Source& source = Current();
    return source.text ? source.text() : std::string();
}
