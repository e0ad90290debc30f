/*
 * Keeps the formats in one constant table and hands out references that stay valid for the whole
 * run.
 */
#include "shell/char_formats.h"

namespace {

using ui::Rgb;

// The position is the format number, two to a line: 5 is the Courier one, 6 the grey.
const ChatCharFormat kFormats[kChatCharFormatCount] = {
    {false, false, Rgb(0, 0, 0), nullptr, 0, false},       {true, false, Rgb(255, 0, 0), nullptr, 0, false},
    {true, false, Rgb(0, 128, 0), nullptr, 0, false},      {true, true, Rgb(0, 0, 0), nullptr, 0, false},
    {true, false, Rgb(0, 0, 255), nullptr, 0, false},      {false, false, Rgb(0, 0, 0), "COURIER NEW", 10, true},
    {false, false, Rgb(100, 100, 100), nullptr, 0, false},
};

} // namespace

const ChatCharFormat& GetChatCharFormat(int n)
{
    return kFormats[n >= 0 && n < kChatCharFormatCount ? n : 0];
}
