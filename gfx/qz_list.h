#pragma once
// The avatar list: an icon view whose items are pictures of the image set, one image id per
// image index; the item "Your Avatar" also shows its text over its cell.
#include <vector>

#include "gfx/image_set.h"
#include "platform/ui/list_view.h"

class CQZListCtrl : public ui::ListView {
public:
    enum ImageListKind { kNormal = 0, kSmall = 1 };

    explicit CQZListCtrl(ui::Window* parent = nullptr, GfxImageSet* images = nullptr);

    // Once only: sizes the image list by the first id's frame and keeps the ids.
    void LoadImages(const GfxImageId* ids, int count, int kind);
    const std::vector<GfxImageId>& ImageIds() const { return m_ids; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    GfxImageSet* ImageSet() const;

    GfxImageSet* m_images;
    std::vector<GfxImageId> m_ids;
    bool m_loaded = false;
};
