#pragma once
// The program's one collection of skin images: sheets cut into frames by the sheet table,
// any frame named by a GfxImageId (sheet in the high 16 bits, frame in the low 16 bits).
// Every lookup is bounds-checked; an unknown id draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "gfx/qz_bitmap.h"
#include "gfx/sheet_table.h"
#include "platform/ui/dc.h"

using GfxImageId = int32_t;
constexpr GfxImageId kNoImage = -1;
constexpr GfxImageId MakeImageId(int32_t sheet, int32_t frame)
{
    return (sheet << 16) | frame;
}

class GfxSheet : public CQZBitmap {
public:
    void SetFrames(const GfxFrameRect* frames, int32_t count)
    {
        m_frames = frames;
        m_frameCount = count;
    }
    const GfxFrameRect* Frames() const { return m_frames; }
    int32_t FrameCount() const { return m_frameCount; }

private:
    const GfxFrameRect* m_frames = nullptr;
    int32_t m_frameCount = 0;
};

class GfxImageSet {
public:
    GfxImageSet() = default;
    virtual ~GfxImageSet();
    GfxImageSet(const GfxImageSet&) = delete;
    GfxImageSet& operator=(const GfxImageSet&) = delete;

    // Loads every sheet of the table. 0 when all loaded; otherwise 1, the error text naming
    // the failed files of the given group (and of "Generic"), appended to "Client.log".
    int Load(std::string& errorText, const char* group, const GfxSheetRecord* table, int32_t rows);
    // Replaces a sheet's picture from another file (the four-colour decks). The new file is
    // decoded first and the old picture kept when that fails. 0 on success, else 1.
    int ReloadSheet(int32_t sheet, const std::string& path);

    // 0 and the frame's {x, y, width, height} inside its sheet; 1 when there is no such frame.
    int GetFrameRect(GfxImageId id, GfxFrameRect& out) const;

    bool DrawFrameAt(ui::Dc& dc, GfxImageId id, ui::Point at);
    bool DrawFrameAt(ui::Dc& dc, GfxImageId id, int32_t x, int32_t y) { return DrawFrameAt(dc, id, ui::Point{x, y}); }
    // Part of a frame (source relative to the frame) without transparency.
    bool DrawFrame(ui::Dc& dc, GfxImageId id, ui::Point at, const ui::Rect& source);
    // Part of a frame, skipping the sheet's transparent colour when asked.
    bool DrawFramePart(ui::Dc& dc, GfxImageId id, ui::Point at, const ui::Rect& source, bool transparent);
    bool DrawFrameTransparent(ui::Dc& dc, GfxImageId id, ui::Point at, bool transparent);
    bool DrawBitmapDimmed(ui::Dc& dc, const ui::Bitmap& bitmap, ui::Point at, const ui::Rect& source);
    bool DrawFrameDimmed(ui::Dc& dc, GfxImageId id, ui::Point at);
    // 0 and a new bitmap of the frame's size holding the frame; 1 when there is no such frame.
    int RenderFrame(GfxImageId id, CQZBitmap& out) const;

    GfxSheet* Sheet(int32_t index) const;
    int32_t SheetCount() const { return int32_t(m_sheets.size()); }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }

private:
    // The sheet and frame of an id, or nulls.
    const GfxSheet* Resolve(GfxImageId id, const GfxFrameRect** frame) const;
    // The part of a frame that a source rectangle (relative to the frame) covers, in sheet
    // coordinates, and where it lands; false when nothing of the frame is covered.
    bool Clip(GfxImageId id, ui::Point at, const ui::Rect& source, const GfxSheet** sheet, ui::Rect* area,
              ui::Point* to) const;

    std::vector<std::unique_ptr<GfxSheet>> m_sheets;
    const GfxSheetRecord* m_table = nullptr;
    int32_t m_rows = 0;
    bool m_enabled = true;
};
