#pragma once
// A static control: a text shown as it stands (never markup, "&" included) or a picture.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QLabel;

namespace ui {

class Bitmap;

class Static : public Control {
public:
    enum : uint32_t {
        kLeft = 0x0,
        kCenter = 0x1,
        kRight = 0x2, // horizontal
        kTop = 0x0,
        kVCenter = 0x4, // vertical
        kWordBreak = 0x10, // long lines wrap at word boundaries
    };

    Static(Window* parent, uint32_t id, std::string_view text = {}, uint32_t style = kLeft);

    void SetText(std::string_view text);
    std::string Text() const;
    void SetStyle(uint32_t style);
    // Shows the picture instead of the text, at the top left.
    void SetBitmap(const Bitmap& bitmap);

    QLabel* Label() const { return m_label; }

private:
    QLabel* m_label;
};

} // namespace ui
