#include "skin/button_faces.h"

#include <QString>

#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"

namespace skin {
namespace {

struct FaceRow {
    int frame;
    Face face;
    const char* caption;
};

// The window buttons that carry their meaning in the picture.
constexpr FaceRow kButtonFaces[] = {
    {0x00, Face::Normal, "Play Now"},
    // The change-of-password dialog's Cancel and OK.
    {0x02, Face::Normal, "Cancel"},
    {0x03, Face::Pressed, "Cancel"},
    {0x04, Face::Normal, "OK"},
    {0x05, Face::Pressed, "OK"},
    // The profile page's change-of-password and save buttons.
    {0x73, Face::Normal, "Change Password"},
    {0x74, Face::Pressed, "Change Password"},
    {0x75, Face::Normal, "Save"},
    {0x76, Face::Pressed, "Save"},
    // Side panel tabs (selected, normal, pressed) and its Send button.
    {0x08, Face::Selected, "Chat"},
    {0x09, Face::Normal, "Chat"},
    {0x0A, Face::Pressed, "Chat"},
    {0x0B, Face::Selected, "Manager"},
    {0x0C, Face::Normal, "Manager"},
    {0x0D, Face::Pressed, "Manager"},
    {0x0E, Face::Selected, "Profile"},
    {0x0F, Face::Normal, "Profile"},
    {0x10, Face::Pressed, "Profile"},
    {0x11, Face::Normal, "Send"},
    {0x12, Face::Pressed, "Send"},
    // Action buttons: the table writes the action over them.
    {0x2D, Face::Normal, ""},
    {0x2E, Face::Pressed, ""},
    {0x2F, Face::Normal, "Manager"},
    {0x30, Face::Pressed, "Manager"},
    // The Badugi draw button: blink phase, idle, armed, pressed; its label is written over it.
    {0x31, Face::Blink, ""},
    {0x32, Face::Disabled, ""},
    {0x33, Face::Normal, ""},
    {0x34, Face::Pressed, ""},
    {0x35, Face::Normal, "Close"},
    {0x36, Face::Pressed, "Close"},
    {0x37, Face::Normal, "Get Chips"},
    {0x38, Face::Pressed, "Get Chips"},
    {0x39, Face::Normal, "Menu"},
    {0x3A, Face::Pressed, "Menu"},
    {0x3B, Face::Normal, "Tourney Info"},
    {0x3C, Face::Pressed, "Tourney Info"},
    {0x3D, Face::Normal, "Chat"},
    {0x3E, Face::Pressed, "Chat"},
    {0x3F, Face::Normal, "Lobby"},
    {0x40, Face::Pressed, "Lobby"},
    // Hand-history window.
    {0x41, Face::Normal, "Clear"},
    {0x42, Face::Pressed, "Clear"},
    {0x43, Face::Normal, "Close"},
    {0x44, Face::Pressed, "Close"},
    {0x45, Face::Normal, "Refresh"},
    {0x46, Face::Pressed, "Refresh"},
    {0x47, Face::Normal, "View Archive"},
    {0x48, Face::Pressed, "View Archive"},
    // The manager chat's Send and Close.
    {0x67, Face::Normal, "Send"},
    {0x68, Face::Pressed, "Send"},
    {0x69, Face::Normal, "Close"},
    {0x6A, Face::Pressed, "Close"},
    // The notes editor and the statistics window.
    {0x6B, Face::Normal, "Add Custom Note"},
    {0x6C, Face::Pressed, "Add Custom Note"},
    {0x6D, Face::Normal, "Close"},
    {0x6E, Face::Pressed, "Close"},
    {0x6F, Face::Normal, "Remove Note"},
    {0x70, Face::Pressed, "Remove Note"},
    {0x71, Face::Normal, "Save"},
    {0x72, Face::Pressed, "Save"},
    {0x7B, Face::Normal, "Close"},
    {0x7C, Face::Pressed, "Close"},
    {0x7D, Face::Normal, "Refresh"},
    {0x7E, Face::Pressed, "Refresh"},
    {0x7F, Face::Normal, "Reset statistics"},
    {0x80, Face::Pressed, "Reset statistics"},
    // The tables page's panes (normal, pressed, selected) and its registered tourneys.
    {0x81, Face::Normal, "Real Money"},
    {0x82, Face::Pressed, "Real Money"},
    {0x83, Face::Selected, "Real Money"},
    {0x84, Face::Normal, "Sit & Go"},
    {0x85, Face::Pressed, "Sit & Go"},
    {0x86, Face::Selected, "Sit & Go"},
    {0x87, Face::Normal, "Tourneys"},
    {0x88, Face::Pressed, "Tourneys"},
    {0x89, Face::Selected, "Tourneys"},
    {0x8A, Face::Normal, "Play Money"},
    {0x8B, Face::Pressed, "Play Money"},
    {0x8C, Face::Selected, "Play Money"},
    {0x8D, Face::Normal, "My Tourneys"},
    {0x8E, Face::Pressed, "My Tourneys"},
    {0x8F, Face::Selected, "My Tourneys"},
    // The lobby's log-in and sign-up buttons: captions written by the lobby.
    {0x55, Face::Normal, ""},
    {0x56, Face::Pressed, ""},
    {0x5D, Face::Normal, ""},
    {0x5E, Face::Pressed, ""},
    // Tourney window.
    {0x9A, Face::Selected, "Payouts"},
    {0x9B, Face::Normal, "Payouts"},
    {0x9C, Face::Pressed, "Payouts"},
    {0x9D, Face::Normal, "Refresh"},
    {0x9E, Face::Pressed, "Refresh"},
    {0x9F, Face::Normal, "Register"},
    {0xA0, Face::Pressed, "Register"},
    {0xA1, Face::Selected, "Tables"},
    {0xA2, Face::Normal, "Tables"},
    {0xA3, Face::Pressed, "Tables"},
    {0xA4, Face::Normal, "Unregister"},
    {0xA5, Face::Pressed, "Unregister"},
    // The previous hand summary's Close.
    {0xA8, Face::Normal, "Close"},
    {0xA9, Face::Pressed, "Close"},
    // Lobby chat: the help button (blinking, then steady) and Send.
    {0xB0, Face::Blink, "Help"},
    {0xB1, Face::Normal, "Help"},
    {0xB2, Face::Pressed, "Help"},
    {0xB5, Face::Normal, "Help"},
    {0xB6, Face::Pressed, "Help"},
    {0xB7, Face::Normal, "Send"},
    {0xB8, Face::Pressed, "Send"},
    // The wide pair: captions written by the window.
    {0xB9, Face::Normal, ""},
    {0xBA, Face::Pressed, ""},
};

// The eight lobby tabs: selected, normal and pressed frames, and the caption.
struct TabRow {
    int selected;
    const char* caption;
};
constexpr TabRow kTabs[] = {{0x62, "Welcome"}, {0x52, "Chat"},    {0x5F, "Tables"},  {0x4F, "Cashier"},
                            {0x5A, "Profile"}, {0x4C, "Buddies"}, {0x49, "Avatars"}, {0x57, "Support"}};

struct SmallRow {
    int frame;
    Face face;
    const char* caption;
};
// Bet sizing buttons (normal, pressed pairs), the rake button and the chip buttons.
constexpr SmallRow kSmallFaces[] = {
    {0x00, Face::Normal, "16x"},  {0x01, Face::Pressed, "16x"},   {0x02, Face::Normal, "2x"},
    {0x03, Face::Pressed, "2x"},  {0x04, Face::Normal, "4x"},     {0x05, Face::Pressed, "4x"},
    {0x06, Face::Normal, "8x"},   {0x07, Face::Pressed, "8x"},    {0x08, Face::Normal, "Max"},
    {0x09, Face::Pressed, "Max"}, {0x0A, Face::Normal, "\u2212"}, {0x0B, Face::Pressed, "\u2212"},
    {0x0C, Face::Normal, "Min"},  {0x0D, Face::Pressed, "Min"},   {0x0E, Face::Normal, "+"},
    {0x0F, Face::Pressed, "+"},   {0x10, Face::Normal, "Pot"},    {0x11, Face::Pressed, "Pot"},
    {0x12, Face::Normal, "$"},    {0x13, Face::Normal, ""},       {0x14, Face::Blink, ""},
    {0x15, Face::Normal, ""},     {0x16, Face::Pressed, ""},
};

} // namespace

void DrawButtonsFrame(QPainter& p, int frame, const QRect& r)
{
    for (const TabRow& tab : kTabs) {
        const Face faces[3] = {Face::Selected, Face::Normal, Face::Pressed};
        for (int k = 0; k < 3; ++k) {
            if (frame == tab.selected + k) {
                DrawTabFace(p, r, faces[k], QString::fromUtf8(tab.caption));
                return;
            }
        }
    }
    if (frame == 1) {
        DrawButtonFace(p, r, Face::Normal, Tone::Wine, QString(QChar(0x25BC)));
        return;
    }
    for (const FaceRow& row : kButtonFaces) {
        if (row.frame != frame)
            continue;
        const bool action = frame == 0x2D || frame == 0x2E || frame == 0x00;
        const bool draw = frame >= 0x31 && frame <= 0x34;
        DrawButtonFace(p, r, row.face,
                       action ? Tone::Gold
                       : draw ? Tone::Green
                              : Tone::Wine,
                       QString::fromUtf8(row.caption));
        return;
    }
    // The rest carry the caption their window gives them.
    DrawButtonFace(p, r, frame % 2 ? Face::Pressed : Face::Normal, Tone::Wine, QString());
}

void DrawSmallButtonsFrame(QPainter& p, int frame, const QRect& r)
{
    for (const SmallRow& row : kSmallFaces) {
        if (row.frame != frame)
            continue;
        // The amount buttons are as narrow as 14 pixels: their captions take the whole face.
        DrawButtonFace(p, r, row.face, frame >= 0x14 ? Tone::Green : Tone::Wine, QString::fromUtf8(row.caption),
                       frame >= 0x12 ? 5 : 1);
        if (frame >= 0x14) {
            // The chip buttons show a small stack.
            const QColor colours[3] = {QColor(36, 78, 196), QColor(200, 28, 32), QColor(236, 236, 232)};
            for (int k = 0; k < 3; ++k)
                DrawFlatChip(p, QRectF(r.left() + 8, r.top() + 19 - 5 * k, r.width() - 16, 9), colours[k], 0);
        }
        return;
    }
}

} // namespace skin
