#pragma once
// Window message numbers and key codes. Private messages of the system's windows are
// kAppMessage + n, named where each window declares them.
#include <cstdint>

namespace ui {

constexpr uint32_t kAppMessage = 0x8000;
constexpr uint32_t AppMessage(uint32_t n)
{
    return kAppMessage + n;
}

// What a control tells its parent besides a click (a click arrives as the parent's command).
enum : uint32_t {
    kNotifySelChange = 1, // the person chose another item: combo box, list box, tree
    kNotifyEditChange = 2, // the person changed an edit's text
    kNotifyMouseLeave = 3, // the mouse left a list box
    // A list control that has a notify id: the person selected another item, clicked,
    // double-clicked or right-clicked one (the right click selects it first).
    kNotifyItemChanged = 4,
    kNotifyClick = 5,
    kNotifyDoubleClick = 6,
    kNotifyRightClick = 7,
};

// Key codes as the system's code compares them.
enum : uint32_t {
    kKeyBack = 0x08,
    kKeyTab = 0x09,
    kKeyReturn = 0x0D,
    kKeyShift = 0x10,
    kKeyControl = 0x11,
    kKeyMenu = 0x12,
    kKeyEscape = 0x1B,
    kKeySpace = 0x20,
    kKeyPrior = 0x21,
    kKeyNext = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKey0 = 0x30, // '0'..'9' follow
    kKeyA = 0x41, // 'A'..'Z' follow
    kKeyF1 = 0x70, // F1..F24 follow
    kKeyF24 = 0x87,
};

} // namespace ui
