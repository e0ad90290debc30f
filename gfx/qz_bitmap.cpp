/*
 * Loads, copies, creates and dims skin pictures while keeping the base bitmap's pixels, m_sizeRect
 * and the transparent colour in step. Both loaders end in TakeLoaded, which raises m_keyPending
 * for a colour still to be read, and ReadKeyColor lowers it. CopyFrom and CreateBlank settle a
 * raised flag before they replace the pixels, or the colour would later come from the wrong
 * picture.
 */
#include "gfx/qz_bitmap.h"

#include <cstring>

#include "platform/sys/folders.h"
#include "platform/sys/last_error.h"
#include "platform/ui/debug_output.h"

bool CQZBitmap::LoadFile(const std::string& path)
{
    const std::string file = platform::ResolveDataPath(platform::ProgramFolder(), path);
    if (!ui::Bitmap::LoadFile(file) || SourceDepth() <= 8) {
        DeleteBitmap();
        return false;
    }
    return TakeLoaded();
}

bool CQZBitmap::LoadFileWhenDrawn(const std::string& path)
{
    const std::string file = platform::ResolveDataPath(platform::ProgramFolder(), path);
    if (!ui::Bitmap::LoadFileWhenUsed(file) || SourceDepth() <= 8) {
        DeleteBitmap();
        return false;
    }
    return TakeLoaded();
}

bool CQZBitmap::TakeLoaded()
{
    m_sizeRect = ui::Rect{0, 0, Width(), Height()};
    // The key point must lie on the picture; its colour is read when the pixels are there.
    if (!m_sizeRect.Contains(m_keyPoint))
        return false;
    // Raised before the read because ReadKeyColor lowers it; a picture not yet decoded keeps it
    // raised, so that TransparentColor can fetch the colour later.
    m_keyPending = true;
    if (IsDecoded())
        ReadKeyColor();
    return true;
}

void CQZBitmap::ReadKeyColor() const
{
    // Lowered even when the read fails: it is tried once per load, and a failed read leaves the
    // former colour.
    m_keyPending = false;
    const ui::ColorRef key = Pixel(m_keyPoint.x, m_keyPoint.y);
    if (key != ui::kInvalidColor)
        m_transparentColor = key;
}

bool CQZBitmap::CopyFrom(const ui::Bitmap& other)
{
    // The colour read from the pixels this picture had, as if it had been read at loading.
    if (m_keyPending)
        ReadKeyColor();
    if (other.IsNull()) {
        ui::DebugOutputF("CopyImage error: %u\n", platform::GetLastError());
        return false;
    }
    // A deep copy, so drawing into this picture later leaves the other one alone. The transparent
    // colour stays this picture's own.
    Adopt(other.Image().copy());
    m_sizeRect = ui::Rect{0, 0, Width(), Height()};
    return true;
}

bool CQZBitmap::CreateBlank(int32_t width, int32_t height, ui::ColorRef fill, int scale)
{
    if (m_keyPending)
        ReadKeyColor();
    if (!Create(width, height, fill, scale))
        return false;
    m_sizeRect = ui::Rect{0, 0, width, height};
    return true;
}

void CQZBitmap::DeleteBitmap()
{
    Reset();
    m_sizeRect = ui::Rect{};
    m_keyPending = false;
}

bool CQZBitmap::Draw(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source, GfxImageSet*)
{
    if (!m_transparent)
        return Blit(dc, x, y, source);
    if (IsNull())
        return false;
    return dc.TransparentBlt(x, y, source.Width(), source.Height(), *this, source.left, source.top, m_transparentColor);
}

bool CQZBitmap::Blit(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source)
{
    if (IsNull() || !dc.BitBlt(x, y, source.Width(), source.Height(), *this, source.left, source.top)) {
        const uint32_t err = platform::GetLastError();
        ui::DebugOutputF("bit blit failed: (%u) %s", err, platform::ErrorText(err).c_str());
        return false;
    }
    return true;
}

ui::Bitmap DimmedCopy(const ui::Bitmap& source, const ui::Rect& area)
{
    // The pixels first: a picture decoded when first used may turn out empty.
    const QImage& src = source.Image();
    const ui::Rect r = ui::Intersect(area, source.SizeRect());
    ui::Bitmap out;
    const int d = source.Scale();
    if (r.IsEmpty() || !out.Create(area.Width(), area.Height(), 0, d))
        return out;
    QImage& dst = out.Image();
    for (int32_t row = r.top * d; row < r.bottom * d; ++row) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(src.constScanLine(row)) + r.left * d;
        // The result has the size of the area, not of the clipped part: with area.left at -5 and
        // scale 2, copying starts 10 pixels in, and whatever lies outside the source keeps the
        // fill of 0.
        uint32_t* to = reinterpret_cast<uint32_t*>(dst.scanLine(row - area.top * d)) + (r.left - area.left) * d;
        // The shift pushes each channel's lowest bit into its neighbour and the mask drops it:
        // 0x00FF80 becomes 0x007FC0, then 0x007F40.
        for (int32_t i = 0; i < r.Width() * d; ++i)
            to[i] = 0xFF000000u | ((from[i] >> 1) & 0x7F7F7Fu);
    }
    return out;
}
