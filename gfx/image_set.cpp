/*
 * Loads the sheets listed in a table and draws frames out of them. Resolve turns an id into a
 * sheet and a frame rectangle, and the lookups and draws by id rest on it. Partial draws also pass
 * through Clip, which cuts the wanted area to the frame and shifts the target to match; dimmed
 * draws go through a dimmed copy. Load must run first, and the table and its frame lists are kept
 * by pointer, so they must outlive their use here.
 */
#include "gfx/image_set.h"

#include <cstdio>
#include <cstring>

#include "gfx/client_log.h"
#include "platform/sys/folders.h"

namespace {

std::string Field(const char* text, size_t size)
{
    // The field is a fixed array that may be filled to its end without a terminator, so the scan
    // stops at size.
    return std::string(text, strnlen(text, size));
}

bool CanOpen(const std::string& path)
{
    // The e flag closes the descriptor on exec, so a child process does not inherit it.
    std::FILE* f = std::fopen(platform::ResolveDataPath(platform::ProgramFolder(), path).c_str(), "rbe");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

} // namespace

GfxImageSet::~GfxImageSet()
{
    while (!m_sheets.empty())
        m_sheets.pop_back();
}

int GfxImageSet::Load(std::string& errorText, const char* group, const GfxSheetRecord* table, int32_t rows)
{
    while (!m_sheets.empty())
        m_sheets.pop_back();
    m_table = table;
    // A null table or a negative count gives an empty set, and Load then reports success.
    m_rows = table ? std::max<int32_t>(rows, 0) : 0;
    const std::string wanted = group ? group : "";
    std::vector<std::string> failed;
    for (int32_t i = 0; i < m_rows; ++i) {
        const GfxSheetRecord& row = table[i];
        auto sheet = std::make_unique<GfxSheet>();
        sheet->SetFrames(row.frames, row.frames ? std::max<int32_t>(row.frameCount, 0) : 0);
        const std::string path = Field(row.path, sizeof row.path);
        // Decoded when first drawn: most sheets are not needed before the first windows show.
        if (!sheet->LoadFileWhenDrawn(path)) {
            const std::string rowGroup = Field(row.group, sizeof row.group);
            // Failures in other groups are left out of both the message and the result.
            if (rowGroup == wanted || rowGroup == "Generic")
                failed.push_back(path);
        }
        // A failed sheet is added too: the sheet number in an id is the table row, and skipping
        // one would shift all later ids.
        m_sheets.push_back(std::move(sheet));
    }
    if (failed.empty())
        return 0;
    errorText = "The following graphics did not load correctly:\n\n";
    for (const std::string& path : failed)
        errorText += path + "\n";
    AppendClientLog(errorText);
    return 1;
}

int GfxImageSet::ReloadSheet(int32_t index, const std::string& path)
{
    GfxSheet* sheet = Sheet(index);
    if (!sheet)
        return 1;
    if (path.empty()) {
        // An empty path brings back the table's own file, and only for a sheet that has no
        // picture.
        if (sheet->IsNull() && index < m_rows) {
            sheet->LoadFile(Field(m_table[index].path, sizeof m_table[index].path));
        }
        return 1;
    }
    if (!CanOpen(path))
        return 1;
    // Decode first: a broken file must not leave the sheet (the cards) blank.
    GfxSheet fresh;
    // The move below replaces the frame list along with the picture, so the fresh sheet needs the
    // old list first or existing ids would find no frames.
    fresh.SetFrames(sheet->Frames(), sheet->FrameCount());
    if (!fresh.LoadFile(path))
        return 1;
    *sheet = std::move(fresh);
    return 0;
}

GfxSheet* GfxImageSet::Sheet(int32_t index) const
{
    if (index < 0 || index >= SheetCount())
        return nullptr;
    return m_sheets[size_t(index)].get();
}

const GfxSheet* GfxImageSet::Resolve(GfxImageId id, const GfxFrameRect** frame) const
{
    *frame = nullptr;
    // Unpacked like other ids, -1 would mean sheet 65535, frame 65535.
    if (id == kNoImage)
        return nullptr;
    // MakeImageId(2, 5) is 131077, which splits into sheet 2 and frame 5. The unsigned shift keeps
    // a negative id from giving a negative sheet number; the range checks then decide.
    const uint32_t u = uint32_t(id);
    const GfxSheet* sheet = Sheet(int32_t(u >> 16));
    const uint32_t index = u & 0xFFFF;
    if (!sheet || !sheet->Frames() || index >= uint32_t(sheet->FrameCount()))
        return nullptr;
    *frame = &sheet->Frames()[index];
    return sheet;
}

int GfxImageSet::GetFrameRect(GfxImageId id, GfxFrameRect& out) const
{
    const GfxFrameRect* frame = nullptr;
    if (!Resolve(id, &frame))
        return 1;
    out = *frame;
    return 0;
}

bool GfxImageSet::Clip(GfxImageId id, ui::Point at, const ui::Rect& source, const GfxSheet** sheet, ui::Rect* area,
                       ui::Point* to) const
{
    const GfxFrameRect* frame = nullptr;
    *sheet = Resolve(id, &frame);
    if (!*sheet || (*sheet)->IsNull())
        return false;
    // Take a frame of 50 by 40 at 100,20 in its sheet, a source of -10,0,30,40 and a target of
    // 200,300. The cut gives 0,0,30,40, the target moves to 210,300 and the sheet area becomes
    // 100,20,130,60. Without the shift, the visible part would land 10 pixels too far left.
    const ui::Rect inFrame = ui::Intersect(source, ui::Rect{0, 0, frame->width, frame->height});
    if (inFrame.IsEmpty())
        return false;
    *to = ui::Point{at.x + inFrame.left - source.left, at.y + inFrame.top - source.top};
    *area = inFrame.Offset(frame->x, frame->y);
    return true;
}

bool GfxImageSet::DrawFrameAt(ui::Dc& dc, GfxImageId id, ui::Point at)
{
    GfxFrameRect f{};
    if (GetFrameRect(id, f) != 0)
        return false;
    return DrawFrame(dc, id, at, ui::Rect{0, 0, f.width, f.height});
}

bool GfxImageSet::DrawFrame(ui::Dc& dc, GfxImageId id, ui::Point at, const ui::Rect& source)
{
    return DrawFramePart(dc, id, at, source, false);
}

bool GfxImageSet::DrawFramePart(ui::Dc& dc, GfxImageId id, ui::Point at, const ui::Rect& source, bool transparent)
{
    const GfxSheet* sheet = nullptr;
    ui::Rect area;
    ui::Point to;
    // Clip fills sheet, area and to only when it returns true, so nothing below may run after a
    // false.
    if (!dc.IsValid() || !Clip(id, at, source, &sheet, &area, &to))
        return false;
    if (transparent) {
        return dc.TransparentBlt(to.x, to.y, area.Width(), area.Height(), *sheet, area.left, area.top,
                                 sheet->TransparentColor());
    }
    return dc.BitBlt(to.x, to.y, area.Width(), area.Height(), *sheet, area.left, area.top);
}

bool GfxImageSet::DrawFrameTransparent(ui::Dc& dc, GfxImageId id, ui::Point at, bool transparent)
{
    GfxFrameRect f{};
    if (GetFrameRect(id, f) != 0)
        return false;
    return DrawFramePart(dc, id, at, ui::Rect{0, 0, f.width, f.height}, transparent);
}

bool GfxImageSet::DrawBitmapDimmed(ui::Dc& dc, const ui::Bitmap& bitmap, ui::Point at, const ui::Rect& source)
{
    if (!dc.IsValid() || bitmap.IsNull())
        return false;
    const ui::Bitmap dimmed = DimmedCopy(bitmap, source);
    if (dimmed.IsNull())
        return false;
    // The copy holds just the source area, so it is read from 0,0 and not from the source's
    // corner.
    return dc.BitBlt(at.x, at.y, dimmed.Width(), dimmed.Height(), dimmed, 0, 0);
}

bool GfxImageSet::DrawFrameDimmed(ui::Dc& dc, GfxImageId id, ui::Point at)
{
    const GfxFrameRect* frame = nullptr;
    const GfxSheet* sheet = Resolve(id, &frame);
    if (!sheet || sheet->IsNull())
        return false;
    // The whole sheet is passed with the frame's place in it, so only that frame is copied and
    // dimmed.
    return DrawBitmapDimmed(dc, *sheet, at, ui::Rect::FromXywh(frame->x, frame->y, frame->width, frame->height));
}

int GfxImageSet::RenderFrame(GfxImageId id, CQZBitmap& out) const
{
    const GfxFrameRect* frame = nullptr;
    const GfxSheet* sheet = Resolve(id, &frame);
    // The new bitmap takes the sheet's scale, so that the frame's width and height mean the same
    // in both.
    if (!sheet || sheet->IsNull() || !out.CreateBlank(frame->width, frame->height, 0, sheet->Scale()))
        return 1;
    ui::Dc(out).BitBlt(0, 0, frame->width, frame->height, *sheet, frame->x, frame->y);
    // Set on the result as well, so that a later transparent draw of it can skip the same colour.
    out.SetTransparentColor(sheet->TransparentColor());
    return 0;
}
