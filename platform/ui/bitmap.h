#pragma once
// An off-screen picture of 32-bit pixels, the target and the source of device-context
// drawing. Files are decoded by Qt (BMP, JPEG, PNG); the depth of the file's own pixels is
// kept, because some callers refuse palette pictures.
//
// A picture may hold `Scale()` device pixels per unit each way (2 on a screen of ratio 2):
// sizes and coordinates are in units, the pixels in Image() are the device's and the image
// carries that ratio, so a painter on it draws in units too.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

namespace ui {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int32_t width, int32_t height, ColorRef fill = 0) { Create(width, height, fill); }

    bool Create(int32_t width, int32_t height, ColorRef fill = 0, int scale = 1);
    // Decodes a whole file; false (and an empty bitmap) when it cannot be read or decoded.
    // Where PictureScale() is 2 and the file has a form drawn at twice its size beside it
    // ("name@2x.ext"), that form is loaded at scale 2.
    bool LoadFile(const std::string& path);
    // Reads only the file's header now (size and depth); the pixels are decoded when first
    // used. False (and an empty bitmap) when the header cannot be read. Pixels that then fail
    // to decode leave the bitmap empty. A large, tall picture whose format decodes by parts
    // (JPEG) is decoded band by band as drawing reaches its rows: a sheet of frames costs the
    // frames drawn, not the whole sheet.
    bool LoadFileWhenUsed(const std::string& path);
    bool LoadData(const void* data, size_t size);
    bool SaveFile(const std::string& path, const char* format = nullptr, int quality = -1) const;
    void Reset();

    bool IsNull() const { return m_pending.empty() && m_image.isNull(); }
    int32_t Width() const { return (m_pending.empty() ? m_image.width() : m_pendingSize.width()) / m_scale; }
    int32_t Height() const { return (m_pending.empty() ? m_image.height() : m_pendingSize.height()) / m_scale; }
    // Device pixels per unit, each way.
    int Scale() const { return m_scale; }
    // Whether the pixels are still in their file.
    bool IsDecoded() const { return m_pending.empty(); }
    Rect SizeRect() const { return Rect{0, 0, Width(), Height()}; }
    // Bits per pixel of the decoded file before it became 32-bit (8 for a 256-colour BMP).
    int SourceDepth() const { return m_sourceDepth; }

    // kInvalidColor outside the picture.
    ColorRef Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, ColorRef color);

    QImage& Image()
    {
        Decode();
        return m_image;
    }
    const QImage& Image() const
    {
        Decode();
        return m_image;
    }
    // The picture with at least rows [top, bottom) (units) decoded: enough to copy from them.
    const QImage& ImageRows(int32_t top, int32_t bottom) const
    {
        if (!m_pending.empty())
            DecodeRows(top * m_scale, bottom * m_scale);
        return m_image;
    }
    // Takes the image's whole device pixel ratio as the scale (a window grabbed on a screen of
    // ratio 2); a ratio that does not divide the image is taken as 1.
    void Adopt(QImage image);

private:
    void Decode() const
    {
        if (!m_pending.empty())
            DecodePending();
    }
    void DecodePending() const;
    void DecodeRows(int32_t top, int32_t bottom) const;
    bool LoadFileAt(const std::string& path, int scale);
    bool LoadFileWhenUsedAt(const std::string& path, int scale);

    // Decoded on first use, so a lazily loaded bitmap changes these from const accessors.
    mutable QImage m_image; // always Format_RGB32 when not null; by bands: only their rows
    mutable std::string m_pending; // the file still to decode
    QSize m_pendingSize;
    mutable int m_sourceDepth = 0;
    bool m_byBands = false; // the file can be decoded band by band
    mutable std::vector<bool> m_bandsDone; // which bands of rows are decoded, while by bands
    mutable int m_bandReads = 0;
    int m_scale = 1;
};

// The scale at which pictures are loaded: 2 where a screen's device pixel ratio is above 1,
// else 1. Read from the screens once.
int PictureScale();
// Tests pick the scale; 0 reads it from the screens again.
void SetPictureScale(int scale);
// The name of a picture's form drawn at twice its size: "a/b.bmp" -> "a/b@2x.bmp".
std::string ScaledFormPath(const std::string& path);
// The file to load in the picture's place at PictureScale() 2: its 2x form when one lies
// beside it of exactly twice its size; empty otherwise (and always at scale 1).
std::string ScaledPictureFile(const std::string& path);

} // namespace ui
