#pragma once
// A text of the canvas. Labels lie over every sprite; a change queues the label, and the
// next compose restores the area it covered and draws it again.
#include <memory>

#include "framework/tstring.h"
#include "platform/ui/color.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"

class GfxCanvas;
class GfxLayerStack;

class GfxLabel {
public:
    enum { kLeft = 0, kCenter = 1, kRight = 2 };
    enum { kTop = 0, kMiddle = 1, kBottom = 2 };

    GfxLabel() = default;
    virtual ~GfxLabel() = default;
    GfxLabel(const GfxLabel&) = delete;
    GfxLabel& operator=(const GfxLabel&) = delete;

    void Setup(const ui::Rect& rect, const ui::Font* font, const TString& text, bool visible);
    // Nothing when the text is the same; otherwise queues the label (and redraws its sprite).
    void SetText(const TString& text);
    // Queues the label once.
    void Invalidate();
    void Draw(ui::Dc& dc);
    // Draws into the given rectangle, measuring each time and keeping nothing.
    void DrawIn(ui::Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Moves the label; the old area is restored at the next compose.
    void SetRect(const ui::Rect& rect);
    // A font the caller keeps alive; replaces (and frees) a font the label owned.
    void SetFont(const ui::Font* font);
    // A font the label owns from now on; an owned font it replaces is freed.
    void TakeFont(std::unique_ptr<ui::Font> font);
    void SetSprite(GfxLayerStack* sprite) { m_sprite = sprite; }
    void SetColor(ui::ColorRef color) { m_color = color; }
    // Callers Invalidate after showing or hiding.
    void SetVisible(bool visible) { m_visible = visible; }
    void SetAlignment(int horizontal, int vertical)
    {
        m_hAlign = horizontal;
        m_vAlign = vertical;
    }
    void SetWordBreak(bool on) { m_wordBreak = on; }

    const TString& Text() const { return m_text; }
    const ui::Rect& Rect() const { return m_rect; }
    const ui::Rect& DrawnRect() const { return m_drawn; }
    const ui::Font* Font() const { return m_font; }
    bool OwnsFont() const { return m_ownedFont != nullptr; }
    ui::ColorRef Color() const { return m_color; }
    bool IsVisible() const { return m_visible; }
    bool IsQueued() const { return m_queued; }

private:
    friend class GfxCanvas;
    uint32_t Format() const;
    // Where the text goes inside a rectangle; empty when nothing can be drawn.
    ui::Rect Place(ui::Dc& dc, const ui::Rect& within) const;

    GfxLayerStack* m_sprite = nullptr;
    TString m_text;
    ui::ColorRef m_color = 0xFFFFFF;
    ui::Rect m_rect;
    ui::Rect m_drawn;
    const ui::Font* m_font = nullptr;
    std::unique_ptr<ui::Font> m_ownedFont;
    bool m_visible = false;
    bool m_queued = false;
    int m_hAlign = kRight;
    int m_vAlign = kTop;
    GfxCanvas* m_canvas = nullptr;
    bool m_wordBreak = false;
};
