#pragma once
// The felt's dimmed banner sized to the text it holds (seats::BannerBox): the label, the sprite
// that shows it and the dimmed copy of the felt beneath move and resize together.
#include "framework/tstring.h"
#include "platform/ui/geometry.h"

class CQZOverlay;
class GfxLabel;
class GfxLayerStack;
namespace ui {
class Bitmap;
}

// Lays the banner out for text within area (the most it may take) over the felt picture; the
// label's rectangle becomes the banner's box.
void FitStatusBanner(const TString& text, const ui::Rect& area, GfxLabel& label, GfxLayerStack* sprite,
                     CQZOverlay* overlay, const ui::Bitmap* felt);
