#pragma once
// The skin's look shared by the notes editor and the statistics window: transparent labels
// in the skin's fonts and colours over the dialog's backdrop, captioned skin buttons, and
// entry fields that read as part of the backdrop rather than the desktop's grey.
#include <cstdint>
#include <string_view>

#include "gfx/qz_button.h"
#include "gfx/skin_color_keys.h"
#include "gfx/skin_style.h"
#include "gfx/static_label.h"

class QLineEdit;
class QWidget;

// Which skin colours a window's labels take: headers, captions, values and their shadow.
struct LabelColours {
    SkinColorId header, caption, value, shadow;
};

enum class LabelRole { Header, Caption, Value };

// A label owned by its parent; the shared font of its role.
CStaticLabel* MakeSkinLabel(ui::Window* parent, std::string_view text, const ui::Rect& rect, LabelRole role,
                            const LabelColours& colours);
// A skin button of the main image set, its faces at normal and normal + 1; a click runs the
// parent's command of that id.
CQZButton* MakeSkinButton(ui::Window* parent, uint32_t id, int frame, ui::Point at, std::string_view tip);
// A one-line edit that holds at most maxChars characters, each with a Windows-1252 byte: a
// character outside it is refused as it is typed or pasted.
void LimitToCp1252(QLineEdit* edit, int maxChars);
