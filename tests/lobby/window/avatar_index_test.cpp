#include "lobby/window/avatar_index.h"

#include <gtest/gtest.h>

#include "protocol/message.h"
#include "protocol/message_types.h"

namespace {

TEST(AvatarIndex, PictureAndMarkByIndex)
{
    struct Case {
        const char* value; // nullptr: key absent
        int frame;
        int item;
    };
    // An avatar sheet of 290 frames: 0-288 in the picker, 289 the first of the second series.
    const Case cases[] = {
        {"0", 0, 0},      {"288", 288, 288}, {"900", 289, -1}, {"1517", -1, -1},
        {"1518", -1, -1}, {"-3", -1, -1},    {"x", 0, 0},      {nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        CQZMessage message(msgtype::kAvatarIndex);
        if (c.value)
            message.Set("AVATARNDX", c.value);
        const AvatarChoice choice = ReadAvatarIndex(message, 290);
        EXPECT_EQ(choice.frame, c.frame) << (c.value ? c.value : "absent");
        EXPECT_EQ(choice.pickerItem, c.item) << (c.value ? c.value : "absent");
    }
    CQZMessage last(msgtype::kAvatarIndex);
    last.Set("AVATARNDX", "1517");
    EXPECT_EQ(ReadAvatarIndex(last, 1000).frame, 906); // shown when the sheet has it
}

} // namespace
