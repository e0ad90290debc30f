#pragma once
// One field of a message as text, for readers that must tell a missing field from an empty one.
#include <optional>
#include <string>

#include "protocol/message.h"

inline std::optional<std::string> FindField(const CQZMessage& message, const char* key)
{
    TString value;
    if (!message.Get(key, value))
        return std::nullopt;
    return ToStd(value);
}
