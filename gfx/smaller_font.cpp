/*
 * Shrinks only the height of a font description, keeping its sign and the other fields.
 */
#include "gfx/smaller_font.h"

std::optional<ui::FontSpec> SmallerFont(const ui::FontSpec& spec, int32_t k)
{
    const int32_t magnitude = spec.height < 0 ? -spec.height : spec.height;
    // For a height of 13 or -13, k may run from 1 to 12.
    if (k <= 0 || magnitude - k < 1)
        return std::nullopt;
    ui::FontSpec out = spec;
    out.height = spec.height < 0 ? spec.height + k : spec.height - k;
    return out;
}
