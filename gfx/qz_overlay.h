#pragma once
// A dimmed snapshot of a picture (a bitmap's area, or a frame of the image set) with an
// optional label drawn over it; used as a layer bitmap, e.g. behind the table's status line.
#include <memory>

#include "framework/tstring.h"
#include "gfx/image_set.h"
#include "gfx/qz_bitmap.h"

class GfxLabel;

class CQZOverlay : public CQZBitmap {
public:
    CQZOverlay() { SetTransparent(false); }

    // The picture to dim: an area of a bitmap, or (without a bitmap) a frame of the image set.
    void SetSource(const ui::Bitmap* bitmap, const ui::Rect& area);
    void SetSource(GfxImageId id, const ui::Rect& area);
    void SetLabel(GfxLabel* label) { m_label = label; }

    // The first draw with an image set makes the dimmed picture; each draw recomposes the label
    // when its text changed, then copies the picture's source area.
    bool Draw(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source, GfxImageSet* set) override;
    // Nothing before the picture exists.
    bool Blit(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source) override;

private:
    GfxImageId m_imageId = kNoImage;
    const ui::Bitmap* m_source = nullptr;
    ui::Rect m_sourceRect;
    CQZBitmap m_composed;
    GfxLabel* m_label = nullptr;
    TString m_cachedText;
    bool m_hasPicture = false;
};

// A picture drawn over the tourney window; derived overlays answer the one operation.
class COverlay {
public:
    virtual ~COverlay() = default;
    virtual int Apply(int first, int second)
    {
        (void)first;
        (void)second;
        return 0;
    }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }

private:
    bool m_enabled = true;
};
