/*
 * Holds one shared image set pointer, null until set, never freed here.
 */
#include "gfx/main_images.h"

namespace {
GfxImageSet* g_mainImages = nullptr;
}

GfxImageSet* GfxMainImages()
{
    return g_mainImages;
}

void SetGfxMainImages(GfxImageSet* images)
{
    g_mainImages = images;
}
