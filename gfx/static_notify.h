#pragma once
// Statics of the skin: one that reports clicks to an owner, and one that shows one image of
// the main image set.
#include <cstdint>

#include "gfx/image_set.h"
#include "platform/ui/window.h"

class CStaticNotify : public ui::Window {
public:
    explicit CStaticNotify(ui::Window* parent = nullptr);
    // A click posts (message, wParam, 0) to the owner; no owner or message, no report.
    void SetNotify(ui::Window* owner, uint32_t message, uintptr_t wParam);

protected:
    virtual void OnClicked();
    bool OnMouse(const ui::MouseEvent& event) override;

private:
    ui::WindowRef m_owner;
    uint32_t m_message = 0;
    uintptr_t m_wParam = 0;
};

class CStaticBmp : public ui::Window {
public:
    explicit CStaticBmp(ui::Window* parent = nullptr);
    void SetImage(GfxImageId id);
    GfxImageId Image() const { return m_image; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    GfxImageId m_image = kNoImage;
};
