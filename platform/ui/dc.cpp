/*
 * Draws pictures, fills and text either on a bitmap or through a painter lent by the caller. On a
 * bitmap, block copies and fills write the pixels directly, while stretching and text go through a
 * painter of the context's own, opened when first needed and closed before the next direct write.
 * Callers give coordinates in units, and the direct paths multiply them by the scale. Text first
 * tries a fast path over the font's glyph table and falls back to Qt's layout. Drawing ends by
 * reporting the touched area to the observer, if there is one.
 */
#include "platform/ui/dc.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <algorithm>
#include <cstring>

#include "platform/ui/text_codec.h"

namespace ui {
namespace {

// Clips a blit to both pictures; 64-bit so that extreme coordinates cannot overflow.
bool ClipBlit(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t& sx, int32_t& sy, int32_t srcW, int32_t srcH,
              int32_t dstW, int32_t dstH)
{
    int64_t X = x, Y = y, W = w, H = h, SX = sx, SY = sy;
    if (W <= 0 || H <= 0)
        return false;
    // A source start before 0 moves the target start on by as much and shortens the copy: sx -3, x
    // 10, w 20 become 0, 13, 17.
    if (SX < 0) {
        X -= SX;
        W += SX;
        SX = 0;
    }
    if (SY < 0) {
        Y -= SY;
        H += SY;
        SY = 0;
    }
    // The same for a target start before 0: x -5, sx 0, w 20 become 0, 5, 15. SX can only grow
    // here, so the step above still holds.
    if (X < 0) {
        SX -= X;
        W += X;
        X = 0;
    }
    if (Y < 0) {
        SY -= Y;
        H += Y;
        Y = 0;
    }
    W = std::min({W, int64_t(srcW) - SX, int64_t(dstW) - X});
    H = std::min({H, int64_t(srcH) - SY, int64_t(dstH) - Y});
    if (W <= 0 || H <= 0)
        return false;
    // With W and H above 0, every value now lies within the two pictures, so the narrowing loses
    // nothing.
    x = int32_t(X);
    y = int32_t(Y);
    w = int32_t(W);
    h = int32_t(H);
    sx = int32_t(SX);
    sy = int32_t(SY);
    return true;
}

int QtTextFlags(uint32_t format)
{
    int flags = 0;
    switch (format & 0x3) {
    case kDtCenter: flags |= Qt::AlignHCenter; break;
    case kDtRight: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    // Bottom and centre count only for a single line, and word wrap only without it; text of
    // several lines starts at the top.
    if (format & kDtSingleLine) {
        flags |= Qt::TextSingleLine;
        if (format & kDtBottom)
            flags |= Qt::AlignBottom;
        else if (format & kDtVCenter)
            flags |= Qt::AlignVCenter;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & kDtWordBreak)
            flags |= Qt::TextWordWrap;
    }
    if (!(format & kDtNoPrefix))
        flags |= Qt::TextShowMnemonic;
    if (format & kDtExpandTabs)
        flags |= Qt::TextExpandTabs;
    if (format & kDtNoClip)
        flags |= Qt::TextDontClip;
    return flags;
}

// Device pixels of a source at another scale than the target's: the nearest source pixel of
// each target pixel (a 1x picture on a 2x surface doubles its pixels, as the screen would).
// With a key, the key's pixels leave the target as it was.
void ScaledCopy(QImage& dst, int32_t x, int32_t y, int32_t w, int32_t h, int dstScale, const QImage& src, int32_t sx,
                int32_t sy, int srcScale, const std::optional<uint32_t>& key)
{
    const int32_t dw = w * dstScale, dh = h * dstScale;
    uchar* toBits = dst.bits();
    const qsizetype toStride = dst.bytesPerLine(), fromStride = src.bytesPerLine();
    for (int32_t row = 0; row < dh; ++row) {
        // The division rounds down: from scale 1 to 2, target rows 0, 1, 2, 3 read source rows 0,
        // 0, 1, 1; from 2 to 1, rows 0, 1 read 0, 2. Columns go the same way.
        const int32_t fromRow = sy * srcScale + row * srcScale / dstScale;
        const auto* from = reinterpret_cast<const uint32_t*>(src.constBits() + fromRow * fromStride) + sx * srcScale;
        auto* to = reinterpret_cast<uint32_t*>(toBits + (y * dstScale + row) * toStride) + x * dstScale;
        for (int32_t i = 0; i < dw; ++i) {
            const uint32_t p = from[i * srcScale / dstScale];
            if (!key || (p & 0xFFFFFF) != *key)
                to[i] = p;
        }
    }
}

// Cuts a part out into a picture of its own in which the key's pixels are fully transparent and
// the others opaque, so that a blending painter leaves the key out. The position and size come in
// units.
QImage KeyedCopy(const QImage& src, int32_t sx, int32_t sy, int32_t w, int32_t h, ColorRef key, int scale)
{
    sx *= scale, sy *= scale, w *= scale, h *= scale;
    QImage out(w, h, QImage::Format_ARGB32);
    const uint32_t k = ToArgb(key) & 0xFFFFFF;
    for (int32_t row = 0; row < h; ++row) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src.constScanLine(sy + row)) + sx;
        uint32_t* d = reinterpret_cast<uint32_t*>(out.scanLine(row));
        for (int32_t i = 0; i < w; ++i)
            d[i] = (s[i] & 0xFFFFFF) == k ? 0u : (s[i] | 0xFF000000u);
    }
    // With this ratio the copy, drawn at a point, covers its size in units again rather than in
    // pixels.
    out.setDevicePixelRatio(scale);
    return out;
}

// QPainter takes a source rectangle in the image's own pixels, whatever ratio the image carries,
// so units must be multiplied first.
QRect Scaled(const QRect& r, int scale)
{
    return scale == 1 ? r : QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

} // namespace

Dc::Dc(Bitmap& target, std::function<void(const Rect&)> observer) : m_target(&target), m_observer(std::move(observer))
{
    target.Image(); // decoded first: a picture whose pixels fail to decode is empty
    m_extent = Size{target.Width(), target.Height()};
    m_scale = target.Scale();
    // An empty picture is dropped as the target, after which GetPixel answers kInvalidColor.
    if (target.IsNull())
        m_target = nullptr;
}

Dc::Dc(QPainter& painter, Size extent, QRegion areas)
    : m_external(&painter), m_extent(extent), m_areas(std::move(areas))
{}

Dc::~Dc()
{
    EndOwnPainter();
}

void Dc::EndOwnPainter()
{
    // Only the context's own painter is ended here; the caller's is left open. A painter opened
    // later starts with Qt's default pen, font and clip, so each drawing method sets what it
    // needs.
    if (m_own) {
        m_own->end();
        m_own.reset();
    }
}

QPainter& Dc::Painter()
{
    if (m_external)
        return *m_external;
    // Kept open between calls, so that several texts in a row share one painter. Callers check
    // IsValid() first, as without a lent painter this needs a target.
    if (!m_own) {
        m_own.emplace(&m_target->Image());
    }
    return *m_own;
}

void Dc::Drawn(const Rect& rect)
{
    if (m_observer && !rect.IsEmpty())
        m_observer(rect);
}

bool Dc::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy)
{
    if (!IsValid() || src.IsNull())
        return false;
    // A copy that lies wholly outside counts as done: no rows are decoded and the observer hears
    // nothing.
    if (!ClipBlit(x, y, w, h, sx, sy, src.Width(), src.Height(), m_extent.cx, m_extent.cy)) {
        return true;
    }
    // Asks only for the rows left after clipping. Decoding can fail at this point and leave the
    // picture empty, hence the second test.
    const QImage& s = src.ImageRows(sy, sy + h);
    if (s.isNull())
        return false;
    const int ss = src.Scale();
    if (m_target && ss != m_scale) {
        EndOwnPainter();
        ScaledCopy(m_target->Image(), x, y, w, h, m_scale, s, sx, sy, ss, std::nullopt);
    } else if (m_target) {
        EndOwnPainter();
        QImage& dst = m_target->Image();
        uchar* to = dst.bits(); // detaches a shared picture once, before the source is read
        const uchar* from = s.constBits();
        const qsizetype toStride = dst.bytesPerLine(), fromStride = s.bytesPerLine();
        // Both at one scale: whole device rows of the units.
        const int32_t d = m_scale;
        const size_t bytes = size_t(w) * d * 4;
        // Copying downwards within one picture must start at the last row: with sy 0, y 1, h 3,
        // going from the top would overwrite row 1 before it is read. Overlap within a row is left
        // to memmove.
        const bool upwards = from == to && y > sy;
        for (int32_t i = 0; i < h * d; ++i) {
            const int32_t row = upwards ? h * d - 1 - i : i;
            std::memmove(to + (y * d + row) * toStride + qsizetype(x) * d * 4,
                         from + (sy * d + row) * fromStride + qsizetype(sx) * d * 4, bytes);
        }
    } else {
        QPainter& p = *m_external;
        // Replaces the target's pixels instead of blending with them; the usual mode is put back
        // below for the drawing that follows.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect to(x, y, w, h);
        if (m_areas.rectCount() > 1) {
            // Area by area: through a clip of several areas (a table's seat and pot at once)
            // Qt copies span by span and hands the spans to its pool's threads, waking them
            // all at every repaint; within one area it is a plain copy on this thread.
            for (const QRect& area : m_areas.intersected(to)) {
                p.save();
                p.setClipRect(area, Qt::IntersectClip);
                // Shifts the area back into the source: with x 100 and sx 0, an area that starts
                // at 120 reads from column 20.
                p.drawImage(area, s, Scaled(area.translated(sx - x, sy - y), ss));
                p.restore();
            }
        } else {
            p.drawImage(to, s, Scaled(QRect(sx, sy, w, h), ss));
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    Drawn(Rect::FromXywh(x, y, w, h));
    return true;
}

bool Dc::TransparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy,
                        ColorRef key)
{
    if (!IsValid() || src.IsNull())
        return false;
    if (!ClipBlit(x, y, w, h, sx, sy, src.Width(), src.Height(), m_extent.cx, m_extent.cy)) {
        return true;
    }
    const QImage& s = src.ImageRows(sy, sy + h);
    if (s.isNull())
        return false;
    const int ss = src.Scale();
    if (m_target && ss != m_scale) {
        EndOwnPainter();
        ScaledCopy(m_target->Image(), x, y, w, h, m_scale, s, sx, sy, ss, ToArgb(key) & 0xFFFFFF);
    } else if (m_target) {
        EndOwnPainter();
        QImage& dst = m_target->Image();
        // The key has red in its lowest byte and the pixels have blue there, so it is converted
        // before comparing: 0x0000FF becomes 0xFF0000. The top byte takes no part.
        const uint32_t k = ToArgb(key) & 0xFFFFFF;
        uchar* toBits = dst.bits();
        const uchar* fromBits = s.constBits();
        const qsizetype toStride = dst.bytesPerLine(), fromStride = s.bytesPerLine();
        const int32_t d = m_scale, dw = w * d;
        for (int32_t row = 0; row < h * d; ++row) {
            const uint32_t* from = reinterpret_cast<const uint32_t*>(fromBits + (sy * d + row) * fromStride) + sx * d;
            uint32_t* to = reinterpret_cast<uint32_t*>(toBits + (y * d + row) * toStride) + x * d;
            // Every pixel is written, the key's with what it held: a loop without a branch
            // that the compiler turns into vector compares and blends.
            for (int32_t i = 0; i < dw; ++i)
                to[i] = (from[i] & 0xFFFFFF) != k ? from[i] : to[i];
        }
    } else {
        m_external->drawImage(QPoint(x, y), KeyedCopy(s, sx, sy, w, h, key, ss));
    }
    Drawn(Rect::FromXywh(x, y, w, h));
    return true;
}

bool Dc::StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy, int32_t sw,
                    int32_t sh)
{
    if (!IsValid() || src.IsNull())
        return false;
    // Negative sizes do not mirror the picture; they draw nothing and still succeed.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return true;
    // Without a change of size the plain copy does the work, with its clipping and direct row
    // copies.
    if (w == sw && h == sh)
        return BitBlt(x, y, w, h, src, sx, sy);
    const QImage& s = src.ImageRows(sy, sy + sh);
    if (s.isNull())
        return false;
    QPainter& p = Painter();
    // Without smoothing each target pixel takes one source pixel, so no mixed colours appear.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(x, y, w, h), s, Scaled(QRect(sx, sy, sw, sh), src.Scale()));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The rectangle was not clipped before drawing, so the report is cut to the surface here.
    Drawn(Intersect(Rect::FromXywh(x, y, w, h), Rect{0, 0, m_extent.cx, m_extent.cy}));
    return true;
}

void Dc::FillRect(const Rect& rect, ColorRef color)
{
    if (!IsValid())
        return;
    const Rect r = Intersect(rect, Rect{0, 0, m_extent.cx, m_extent.cy});
    if (r.IsEmpty())
        return;
    if (m_target) {
        EndOwnPainter();
        QImage& dst = m_target->Image();
        const uint32_t argb = ToArgb(color);
        uchar* bits = dst.bits();
        const qsizetype stride = dst.bytesPerLine();
        const int32_t d = m_scale;
        // Units become device rows: top 3 and bottom 5 at scale 2 fill rows 6 to 9.
        for (int32_t row = r.top * d; row < r.bottom * d; ++row) {
            std::fill_n(reinterpret_cast<uint32_t*>(bits + row * stride) + r.left * d, r.Width() * d, argb);
        }
    } else {
        m_external->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor::fromRgb(ToArgb(color)));
    }
    Drawn(r);
}

void Dc::FrameRect(const Rect& rect, ColorRef color)
{
    if (rect.IsEmpty())
        return;
    // The four sides lie inside the rectangle, one unit thick, since right and bottom are
    // exclusive. Each side is a fill of its own, so the observer may be called four times.
    FillRect(Rect{rect.left, rect.top, rect.right, rect.top + 1}, color);
    FillRect(Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    FillRect(Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    FillRect(Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

ColorRef Dc::GetPixel(int32_t x, int32_t y) const
{
    // A lent painter cannot be read back, so only a bitmap target gives a colour.
    return m_target ? m_target->Pixel(x, y) : kInvalidColor;
}

const Font* Dc::SelectFont(const Font* font)
{
    const Font* old = m_font;
    // Only the pointer is kept, so the font must live as long as it is selected. Null or an
    // invalid font selects the default; a null result means the default was in use, and passing it
    // back restores that.
    m_font = (font && font->IsValid()) ? font : nullptr;
    return old;
}

ColorRef Dc::SetTextColor(ColorRef color)
{
    const ColorRef old = m_textColor;
    m_textColor = color;
    return old;
}

ColorRef Dc::SetBkColor(ColorRef color)
{
    const ColorRef old = m_bkColor;
    m_bkColor = color;
    return old;
}

BkMode Dc::SetBkMode(BkMode mode)
{
    const BkMode old = m_bkMode;
    m_bkMode = mode;
    return old;
}

const Font& Dc::CurrentFont() const
{
    return m_font ? *m_font : Font::Default();
}

// One line without breaks, tabs or mnemonics, in glyphs the font has: measured and drawn
// from the font's glyph table, without a text layout (most of the cost of an amount that
// changes on a table).
bool Dc::DrawSimpleText(std::string_view text, Rect& rect, uint32_t format, const Font& font)
{
    // Each refusal comes before the rectangle is changed or anything is drawn, so the caller can
    // start afresh with the full layout.
    const GlyphTable* table = font.Glyphs();
    if (!table || text.empty())
        return false;
    float advance = 0;
    bool blank = false;
    for (const char c : text) {
        // Unsigned, because a plain char may be negative above 127 and would index before the
        // tables.
        const unsigned char b = (unsigned char)c;
        if (b < 0x20 || table->glyph[b] == 0 || (b == '&' && !(format & kDtNoPrefix)))
            return false;
        advance += table->advance[b];
        blank = blank || b == ' ';
    }
    // Only the sum is rounded, to the nearest unit: 41.5 gives 42.
    const int32_t width = int32_t(advance + 0.5f);
    const int32_t height = table->height;
    const bool wraps = (format & kDtWordBreak) && !(format & kDtSingleLine);
    // Text too wide for its rectangle needs the layout only if it has a blank to break at; a
    // single long word stays on one line here.
    if (wraps && rect.Width() > 0 && width > rect.Width() && blank)
        return false;
    if (format & kDtCalcRect) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return true;
    }
    int32_t x = rect.left, y = rect.top;
    switch (format & 0x3) {
    // From 10 to 110 with a width of 40, x is 40. Text wider than the rectangle sticks out evenly
    // on both sides until it is clipped.
    case kDtCenter: x = rect.left + (rect.Width() - width) / 2; break;
    case kDtRight: x = rect.right - width; break;
    default: break;
    }
    if (format & kDtSingleLine) {
        if (format & kDtBottom)
            y = rect.bottom - height;
        else if (format & kDtVCenter)
            y = rect.top + (rect.Height() - height) / 2;
    }
    Rect drawn = Rect::FromXywh(x, y, width, height);
    // The clip is set only when the text really reaches outside the rectangle, which spares most
    // short texts two changes of painter state.
    const bool clip = !(format & kDtNoClip) && !(Intersect(drawn, rect) == drawn);
    if (clip)
        drawn = Intersect(drawn, rect);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(qsizetype(text.size()));
    positions.reserve(qsizetype(text.size()));
    float pen = 0;
    for (const char c : text) {
        const unsigned char b = (unsigned char)c;
        glyphs.append(table->glyph[b]);
        positions.append(QPointF(pen, 0));
        pen += table->advance[b];
    }
    QGlyphRun run;
    run.setRawFont(table->raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // A raw font holds only the glyph shapes, so the underline has to be asked for separately.
    run.setUnderline(font.QtFont().underline());
    QPainter& p = Painter();
    if (clip)
        p.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    if (m_bkMode == BkMode::Opaque && !drawn.IsEmpty()) {
        p.fillRect(QRect(drawn.left, drawn.top, drawn.Width(), drawn.Height()), QColor::fromRgb(ToArgb(m_bkColor)));
    }
    p.setPen(QColor::fromRgb(ToArgb(m_textColor)));
    // Glyph runs are placed by their baseline, so the ascent is added to the top edge.
    p.drawGlyphRun(QPointF(x, y + table->ascent), run);
    if (clip)
        p.setClipping(false);
    Drawn(Intersect(drawn, Rect{0, 0, m_extent.cx, m_extent.cy}));
    return true;
}

int32_t Dc::DrawText(std::string_view text, Rect& rect, uint32_t format)
{
    if (!IsValid())
        return 0;
    // The glyph table cannot shorten text, so an ellipsis always takes the long way. After a
    // success Glyphs() is known not to be null.
    if (!(format & kDtEndEllipsis) && DrawSimpleText(text, rect, format, CurrentFont())) {
        return CurrentFont().Glyphs()->height;
    }
    const QFont& font = CurrentFont().QtFont();
    QString q = ToQString(text);
    const int flags = QtTextFlags(format);
    if (format & kDtCalcRect) {
        if (q.isEmpty()) {
            rect.right = rect.left;
            rect.bottom = rect.top;
            return 0;
        }
        const QFontMetrics fm(font);
        constexpr int kUnbounded = 1 << 20;
        // A rectangle without width gives nothing to wrap at, so the text is then measured as if
        // unbounded.
        const bool wraps = (flags & Qt::TextWordWrap) && rect.Width() > 0;
        const QRect bound = fm.boundingRect(
            QRect(0, 0, wraps ? rect.Width() : kUnbounded, kUnbounded),
            (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop, q);
        rect.right = rect.left + bound.width();
        rect.bottom = rect.top + bound.height();
        return bound.height();
    }
    if (q.isEmpty())
        return 0;
    QPainter& p = Painter();
    const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
    // Shortened before the background is measured, so that the fill below matches the text that is
    // drawn.
    if ((format & kDtEndEllipsis) && (format & kDtSingleLine)) {
        q = QFontMetrics(font).elidedText(q, Qt::ElideRight, r.width());
    }
    p.setFont(font);
    if (m_bkMode == BkMode::Opaque) {
        QRect bound = p.boundingRect(r, flags, q);
        if (!(format & kDtNoClip))
            bound = bound.intersected(r);
        p.fillRect(bound, QColor::fromRgb(ToArgb(m_bkColor)));
    }
    p.setPen(QColor::fromRgb(ToArgb(m_textColor)));
    QRect drawn;
    p.drawText(r, flags, q, &drawn);
    // QRect's right() is the last column inside, left 10 and width 5 giving 14, while Rect needs
    // the exclusive edge 15; so it is built from left plus width.
    Drawn(Intersect(Rect{drawn.left(), drawn.top(), drawn.left() + drawn.width(), drawn.top() + drawn.height()},
                    Rect{0, 0, m_extent.cx, m_extent.cy}));
    return drawn.height();
}

Size Dc::TextExtent(std::string_view text)
{
    // Measured the way DrawText measures, so that both agree.
    Rect measured{0, 0, 0, 0};
    // Here "&" counts as an ordinary character, and one line is measured whatever its width.
    if (DrawSimpleText(text, measured, kDtCalcRect | kDtNoPrefix | kDtSingleLine, CurrentFont())) {
        return Size{measured.Width(), measured.Height()};
    }
    // Empty text also ends up here and gets width 0 with the height of a full line.
    const QFontMetrics fm(CurrentFont().QtFont());
    return Size{fm.horizontalAdvance(ToQString(text)), fm.height()};
}

} // namespace ui
