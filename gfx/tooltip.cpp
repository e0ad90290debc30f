#include "gfx/tooltip.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/ui/text_codec.h"

namespace {

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

} // namespace

CToolTip2::CToolTip2() : ui::Window(nullptr, ui::WindowKind::Popup)
{}

CToolTip2::~CToolTip2() = default;

bool CToolTip2::Create(ui::Window* owner, uint32_t delayMs, uint32_t)
{
    m_owner = owner;
    m_delay = delayMs;
    const bool fonts = m_largeFont.Create(ui::FontSpec{"verdana", 18, 0, 400, false, false}) &&
                       m_smallFont.Create(ui::FontSpec{"MS Sans Serif", 15, 0, 400, false, false});
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    return fonts;
}

void CToolTip2::SetText(std::string_view text)
{
    const size_t end = text.find_last_not_of(' ');
    m_text.assign(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
    m_changedAt = platform::MonotonicMs();
    if (m_shown)
        update();
}

bool CToolTip2::ShowAt(ui::Point ownerPoint, bool force, bool largeFont)
{
    if (m_text.empty() || m_shown)
        return false;
    if (m_delay != 0 && !force && platform::MonotonicMs() - m_changedAt < m_delay)
        return false;
    m_shown = true;
    m_large = largeFont;

    const ui::Size size = SizeFor(largeFont);
    const ui::Point screen = m_owner ? m_owner->ClientToScreen(ownerPoint) : ownerPoint;
    MoveTo(ui::Rect::FromXywh(screen.x, screen.y, size.cx, size.cy));
    ShowNoActivate();
    raise();
    update();
    return true;
}

ui::Size CToolTip2::SizeFor(bool largeFont) const
{
    const QFontMetrics fm((largeFont ? m_largeFont : m_smallFont).QtFont());
    int32_t width = 0;
    const std::vector<std::string_view> lines = SplitLines(m_text);
    for (std::string_view line : lines)
        width = std::max(width, int32_t(fm.horizontalAdvance(ui::ToQString(line))));
    const int32_t height = int32_t(lines.size()) * fm.height();
    return ui::Size{width + 2 * kMargin, height + 2 * kMargin};
}

void CToolTip2::Hide()
{
    Show(false);
    m_shown = false;
}

void CToolTip2::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    const QPalette palette = QToolTip::palette();
    dc.FillRect(ClientRect(), ui::FromArgb(palette.color(QPalette::ToolTipBase).rgb()));
    dc.SelectFont(&CurrentFont());
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(ui::FromArgb(palette.color(QPalette::ToolTipText).rgb()));
    const int32_t lineHeight = QFontMetrics(CurrentFont().QtFont()).height();
    int32_t y = kMargin;
    for (std::string_view line : SplitLines(m_text)) {
        ui::Rect r{kMargin, y, width() - kMargin, y + lineHeight};
        dc.DrawText(line, r, ui::kDtLeft | ui::kDtSingleLine | ui::kDtNoPrefix);
        y += lineHeight;
    }
}

bool CToolTip2::OnMouse(const ui::MouseEvent& event)
{
    if (event.kind != ui::MouseKind::LeftDown)
        return false;
    Hide();
    return true;
}
