#pragma once
// The player's avatar as the server confirms it ("AVATARNDX"): the picture to show and the
// picker item to mark. Indexes from 900 on are the second series of pictures.
class CQZMessage;

inline constexpr int kAvatarPickerItems = 289;

struct AvatarChoice {
    int frame = -1; // frame of the avatar sheet to show; -1 leaves the picture as it is
    int pickerItem = -1; // picker item to mark; -1 marks none
};

// frameCount is how many frames the avatar sheet holds: an index without a frame is ignored,
// as is one outside the picker for the mark.
AvatarChoice ReadAvatarIndex(const CQZMessage& message, int frameCount);
