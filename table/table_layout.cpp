/*
 * Turns a font number into a font pointer that is never null.
 */
#include "table/table_layout.h"

#include "gfx/shared_fonts.h"

const ui::Font* tablelayout::SkinFont(int n)
{
    const ui::Font* font = SharedFonts::Get(n);
    return font ? font : &ui::Font::Default();
}
