#pragma once
// The client's own tooltip: a small pop-up with one or more lines of text near the cursor,
// drawn in the system's tooltip colours, that can refuse to show until its text has been
// stable for a while.
#include <QPointer>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/font.h"
#include "platform/ui/window.h"

class CToolTip2 : public ui::Window {
public:
    static constexpr int32_t kMargin = 3; // around the lines

    CToolTip2();
    ~CToolTip2() override;

    // The owner's client coordinates place the tip; delay 0 shows at once. The second
    // parameter is kept for callers and not read.
    bool Create(ui::Window* owner, uint32_t delayMs, uint32_t param);
    // Trailing blanks are dropped; the time of the change is noted.
    void SetText(std::string_view text);
    // False when the text is empty, the tip already shows, or (unless forced) the text changed
    // less than the delay ago.
    bool ShowAt(ui::Point ownerPoint, bool force = false, bool largeFont = false);
    void Hide();
    // The size the tip takes for its text in the large or the small font.
    ui::Size SizeFor(bool largeFont) const;

    bool IsTipShown() const { return m_shown; }
    const std::string& Text() const { return m_text; }
    // The font of the last show (large: the 18-pixel one).
    const ui::Font& CurrentFont() const { return m_large ? m_largeFont : m_smallFont; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnMouse(const ui::MouseEvent& event) override;

private:
    QPointer<ui::Window> m_owner;
    std::string m_text;
    uint64_t m_changedAt = 0;
    uint32_t m_delay = 0;
    bool m_shown = false;
    bool m_large = false;
    ui::Font m_largeFont;
    ui::Font m_smallFont;
};
