/*
 * Maps the server's avatar index to a frame and a picker item, each checked against its own limit,
 * so one may be set while the other stays -1.
 */
#include "lobby/window/avatar_index.h"

#include "framework/leading_number.h"
#include "protocol/message.h"

namespace {

constexpr int kSecondSeries = 900;
constexpr int kSecondSeriesShift = 611;
constexpr int kLastFrame = 906;

} // namespace

AvatarChoice ReadAvatarIndex(const CQZMessage& message, int frameCount)
{
    TString text;
    if (!message.Get("AVATARNDX", text))
        return {};
    int n = LeadingInt(text);
    if (n < 0)
        return {};
    // 900 becomes 289, just past the last picker item, so second-series avatars can show a frame
    // but mark nothing.
    if (n >= kSecondSeries)
        n -= kSecondSeriesShift;
    AvatarChoice choice;
    if (n <= kLastFrame && n < frameCount)
        choice.frame = n;
    if (n < kAvatarPickerItems)
        choice.pickerItem = n;
    return choice;
}
