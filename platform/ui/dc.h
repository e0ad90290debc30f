#pragma once
// The device context: drawing onto an off-screen Bitmap or, while a window paints, onto the
// window. Blits copy pixels exactly (source copy) or skip one key colour (transparent);
// text is drawn and measured with DrawText and the format flags below. Coordinates are units;
// a blit between pictures of one scale copies their device pixels, one from a picture of
// another scale takes the nearest device pixel.
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/ui/bitmap.h"
#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace ui {

// DrawText format flags. The horizontal alignment takes the values 0 left, 1 centre, 2 right,
// which callers pass through as numbers.
enum : uint32_t {
    kDtLeft = 0x0,
    kDtTop = 0x0,
    kDtCenter = 0x1,
    kDtRight = 0x2,
    kDtVCenter = 0x4, // with kDtSingleLine only
    kDtBottom = 0x8, // with kDtSingleLine only
    kDtWordBreak = 0x10,
    kDtSingleLine = 0x20,
    kDtExpandTabs = 0x40,
    kDtNoClip = 0x100,
    kDtCalcRect = 0x400, // measure only: right and bottom of the rectangle are set
    kDtNoPrefix = 0x800, // '&' is an ordinary character
    kDtEndEllipsis = 0x8000,
};

enum class BkMode { Transparent, Opaque };

class Dc {
public:
    // The observer, when given, is told of every area drawn (window surfaces repaint them).
    explicit Dc(Bitmap& target, std::function<void(const Rect&)> observer = {});
    // Painting a window: the painter is active on the widget for the whole life of the Dc;
    // areas are the parts of the window being repainted (empty: all of it).
    Dc(QPainter& painter, Size extent, QRegion areas = {});
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    bool IsValid() const { return m_target != nullptr || m_external != nullptr; }

    // Copies w x h pixels of src from (sx, sy) to (x, y); what lies outside either picture is
    // skipped. False only when there is nothing to draw from or to.
    bool BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy);
    // The same, leaving the destination untouched wherever the source has the key colour.
    bool TransparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy,
                        ColorRef key);
    bool StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy, int32_t sw,
                    int32_t sh);
    void FillRect(const Rect& rect, ColorRef color);
    void FrameRect(const Rect& rect, ColorRef color);
    // kInvalidColor on a window or outside the picture.
    ColorRef GetPixel(int32_t x, int32_t y) const;

    // Returns the font selected before; null selects the default font.
    const Font* SelectFont(const Font* font);
    const Font* SelectedFont() const { return m_font; }
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    BkMode SetBkMode(BkMode mode);

    // Draws (or with kDtCalcRect measures) cp1252 text in the rectangle; returns the text's
    // height. Measuring keeps left and top and sets right and bottom to the text's extent.
    int32_t DrawText(std::string_view text, Rect& rect, uint32_t format);
    Size TextExtent(std::string_view text);

    // For drawing that the calls above do not cover (gradients, lines).
    QPainter& Painter();

private:
    void EndOwnPainter();
    bool DrawSimpleText(std::string_view text, Rect& rect, uint32_t format, const Font& font);
    void Drawn(const Rect& rect);
    const Font& CurrentFont() const;

    Bitmap* m_target = nullptr;
    QPainter* m_external = nullptr;
    std::optional<QPainter> m_own;
    Size m_extent; // in units
    int m_scale = 1; // of the target bitmap: device pixels per unit
    QRegion m_areas; // of a window's repaint
    const Font* m_font = nullptr;
    ColorRef m_textColor = 0;
    ColorRef m_bkColor = Rgb(255, 255, 255);
    BkMode m_bkMode = BkMode::Opaque;
    std::function<void(const Rect&)> m_observer;
};

} // namespace ui
