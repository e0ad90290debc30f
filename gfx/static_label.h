#pragma once
// A transparent text label with an optional one-pixel shadow, drawn over whatever its parent
// paints beneath; it can shrink its font until the text fits.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gfx/static_notify.h"
#include "platform/ui/font.h"

class CStaticLabel : public CStaticNotify {
public:
    enum : uint32_t { kCursorHand = 143 };

    explicit CStaticLabel(ui::Window* parent = nullptr);
    ~CStaticLabel() override;

    // An existing label takes the text, rectangle and style; otherwise the label is created in
    // the parent. The style's alignment (0 left, 1 centre, 2 right) joins the format.
    void CreateLabel(ui::Window* parent, std::string_view text, const ui::Rect& rect, uint32_t style, bool visible,
                     bool shadow, ui::ColorRef shadowColor);
    // Nothing when the text is the same; otherwise redraws.
    void SetLabelText(std::string_view text);
    const std::string& LabelText() const { return m_text; }
    // Makes the parent repaint the label's area, so the label is drawn over fresh background.
    void RedrawOnParent();

    // Not owned.
    void SetFont(const ui::Font* font);
    void SetTextColor(ui::ColorRef color) { m_textColor = color; }
    void SetFormat(uint32_t format) { m_format = format; }
    void SetShrinkToFit(bool on);
    // A cursor shown over the label: kCursorHand, or 0 for the default.
    void SetCursorId(uint32_t id);

    // The font the text is drawn in: the given one or a fitted smaller one.
    const ui::Font* CurrentFont() const { return m_current; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    void OnSize(ui::Size size) override;

private:
    void FitFont(ui::Dc& dc);

    std::string m_text;
    const ui::Font* m_font = nullptr;
    std::unique_ptr<ui::Font> m_fitted;
    const ui::Font* m_current = nullptr;
    ui::ColorRef m_textColor = 0;
    ui::ColorRef m_shadowColor = 0;
    uint32_t m_format = 0;
    ui::Window* m_parent = nullptr;
    bool m_shadow = false;
    bool m_shrink = false;
    bool m_refit = true;
};
