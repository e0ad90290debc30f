#pragma once
// A sprite that lives for one frame: moving images are drawn from these slots on top of the
// scene and the area they covered is copied to the window again in the next frame.
#include "gfx/image_set.h"
#include "gfx/qz_bitmap.h"

class GfxFloatSprite {
public:
    enum State { kEmpty = 0, kDraw = 1 };

    virtual ~GfxFloatSprite() = default;
    // Set the position first: the rectangle is the picture's size at the position.
    virtual void SetImageId(GfxImageSet* set, GfxImageId id);
    virtual void SetBitmap(CQZBitmap* bitmap);

    void SetPosition(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void SetState(int state) { m_state = state; }
    void Empty();

    CQZBitmap* Bitmap() const { return m_bitmap; }
    GfxImageId ImageId() const { return m_imageId; }
    const ui::Rect& Rect() const { return m_rect; }
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    int State() const { return m_state; }

private:
    CQZBitmap* m_bitmap = nullptr;
    GfxImageSet* m_imageSet = nullptr;
    GfxImageId m_imageId = kNoImage;
    ui::Rect m_rect;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int m_state = kEmpty;
};
