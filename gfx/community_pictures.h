#pragma once
// Pictures of the community windows that the skin generator writes beside the sheets: the
// buddy list's two 16 x 13 icons side by side on the key colour, and the backdrops of the
// buddy list and the support dialog. Plain data, shared by the generator and the windows.
struct CommunityPicture {
    const char* file; // as the skin names it
    int width;
    int height;
};

inline constexpr CommunityPicture kBuddyIcons{"ImageFiles\\BuddyList.bmp", 32, 13};
inline constexpr int kBuddyIconWidth = 16;
inline constexpr int kBuddyIconHeight = 13;
inline constexpr CommunityPicture kBuddyBackdrop{"ImageFiles\\bg_buddies.jpg", 250, 420};
inline constexpr CommunityPicture kSupportBackdrop{"ImageFiles\\bg_support.jpg", 400, 250};
