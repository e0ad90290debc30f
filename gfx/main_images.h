#pragma once
// The main frame's image set, which controls without an image set of their own draw from
// (the check box's box, the image static). The main frame sets it once it has loaded the skin.
class GfxImageSet;

GfxImageSet* GfxMainImages();
void SetGfxMainImages(GfxImageSet* images);
