#pragma once
// A skin picture: a bitmap loaded from a JPEG or BMP file with a transparent colour, read
// at a key point when the file is loaded. Drawing skips that colour unless transparency is
// off.
#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"

class GfxImageSet;

class CQZBitmap : public ui::Bitmap {
public:
    CQZBitmap() = default;
    virtual ~CQZBitmap() = default;
    CQZBitmap(const CQZBitmap&) = default;
    CQZBitmap& operator=(const CQZBitmap&) = default;

    // A relative path names a file beside the program. False for a file that cannot be read
    // or decoded and for palette pictures of 8 bits per pixel or fewer.
    bool LoadFile(const std::string& path);
    // The same checks from the file's header alone; the pixels, and the transparent colour
    // read from them, come when the picture is first drawn.
    bool LoadFileWhenDrawn(const std::string& path);
    // A copy of another bitmap's pixels; false (with a debug note) when it has none.
    bool CopyFrom(const ui::Bitmap& other);
    // A blank picture of the given size (units) and scale.
    bool CreateBlank(int32_t width, int32_t height, ui::ColorRef fill = 0, int scale = 1);
    void DeleteBitmap();

    virtual bool Draw(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source, GfxImageSet* set);
    virtual bool Blit(ui::Dc& dc, int32_t x, int32_t y, const ui::Rect& source);

    const ui::Rect& SizeRect() const { return m_sizeRect; }
    ui::ColorRef TransparentColor() const
    {
        if (m_keyPending)
            ReadKeyColor();
        return m_transparentColor;
    }
    void SetTransparentColor(ui::ColorRef color)
    {
        m_transparentColor = color;
        m_keyPending = false;
    }
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool on) { m_transparent = on; }

protected:
    void SetSizeRect(const ui::Rect& r) { m_sizeRect = r; }

private:
    bool TakeLoaded();
    void ReadKeyColor() const;

    ui::Rect m_sizeRect;
    mutable ui::ColorRef m_transparentColor = 0;
    mutable bool m_keyPending = false; // read from the pixels once they are decoded
    ui::Point m_keyPoint;
    bool m_transparent = true;
};

// Halves every colour channel of the source area into a new picture of its size.
ui::Bitmap DimmedCopy(const ui::Bitmap& source, const ui::Rect& area);
