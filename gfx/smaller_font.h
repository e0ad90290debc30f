#pragma once
#include <cstdint>
#include <optional>

#include "platform/ui/font.h"

// The font description k pixels smaller. Positive heights (cells) and negative heights (characters) both
// shrink toward zero, so a smaller font is never a larger one; nullopt when no size is left.
std::optional<ui::FontSpec> SmallerFont(const ui::FontSpec& spec, int32_t k);
