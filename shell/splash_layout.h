#pragma once
// Where the splash window draws its six progress images, and the skin's picture of them: read
// by the window and by the skin generator.
#include <cstdint>

namespace splash {

inline constexpr int kImageCount = 6;
// Six square frames side by side, in the order they fill up.
inline constexpr const char* kImagesFile = "ImageFiles\\SplashImages.bmp";
inline constexpr int32_t kImageSize = 14;
// The centre of image i in the splash's client area: the art's six sockets.
inline constexpr int32_t ImageCentreX(int i)
{
    return 107 + 20 * i;
}
inline constexpr int32_t kImageCentreY = 146;

} // namespace splash
