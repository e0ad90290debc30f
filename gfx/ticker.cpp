#include "gfx/ticker.h"

#include <algorithm>
#include <cstdlib>

#include "framework/leading_number.h"
#include "gfx/gfx_settings.h"
#include "gfx/image_set.h"
#include "gfx/main_images.h"
#include "platform/sys/clock.h"

namespace {

constexpr GfxImageId kFeltImage = MakeImageId(11, 0);
constexpr ui::Point kFeltOffset{42, 16};
constexpr ui::ColorRef kNoBackground = ui::Rgb(117, 33, 0);
constexpr int32_t kEdgeGap = 5;
constexpr int32_t kTextPause = 55;
constexpr int32_t kVerticalPause = 190;
constexpr int32_t kAlertStep = 14;
constexpr int32_t kBounceLimit = 8;

std::vector<CQZTicker*>& Registry()
{
    static std::vector<CQZTicker*> tickers;
    return tickers;
}

int DirectionFromSetting(int32_t value)
{
    switch (value) {
    case 3: return CQZTicker::kUp;
    case 4: return CQZTicker::kDown;
    default: return CQZTicker::kLeft;
    }
}

} // namespace

const std::vector<CQZTicker*>& CQZTicker::All()
{
    return Registry();
}

CQZTicker::CQZTicker(ui::Window* parent)
    : ui::Window(parent, parent ? ui::WindowKind::Child : ui::WindowKind::Tool), m_parent(parent)
{
    m_direction = DirectionFromSetting(GfxSettingInt("Ticker Direction"));
    m_font.Create(ui::FontSpec{"VERDANA", 16, 0, 700, false, false});
    setFocusPolicy(Qt::NoFocus);
    Registry().push_back(this);
}

CQZTicker::~CQZTicker()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool CQZTicker::Create(ui::Window* parent, uint32_t menuMask, ui::ColorRef normal, ui::ColorRef alert)
{
    if (parent && parentWidget() != parent)
        setParent(parent);
    m_parent = parent;
    m_menuMask = menuMask;
    m_normal = m_color = normal;
    m_alertColor = alert;
    MoveTo(m_rect);
    RenderBackground();
    SetTimer(kStartTimer, 5000);
    m_tip.Create(this, 0, 2000);
    m_tip.SetText("Right click for ticker options");
    m_tracking = false;
    Show(m_running);
    return true;
}

void CQZTicker::Reposition(const ui::Rect& rect)
{
    m_rect = rect;
    if (m_attach == kDocked) {
        MoveTo(rect);
        RenderBackground();
    }
}

void CQZTicker::RenderStrip(GfxImageId picture, ui::Point at)
{
    m_backdrop = picture;
    m_backdropAt = at;
    RenderBackground();
    Invalidate();
}

void CQZTicker::RenderBackground()
{
    GfxImageSet* images = GfxMainImages();
    const bool own = m_backdrop != kNoImage;
    const GfxImageId picture = own ? m_backdrop : kFeltImage;
    GfxFrameRect frame{};
    if (!images || images->GetFrameRect(picture, frame) != 0 || m_rect.IsEmpty()) {
        m_background.DeleteBitmap();
        return;
    }
    // Without a picture of its own, the part of the felt that lies under the strip.
    const ui::Point from = own ? m_backdropAt : ui::Point{m_rect.left + kFeltOffset.x, m_rect.top + kFeltOffset.y};
    m_background.CreateBlank(m_rect.Width(), m_rect.Height(), kNoBackground);
    ui::Dc dc(m_background);
    images->DrawFrame(dc, picture, ui::Point{0, 0},
                      ui::Rect::FromXywh(from.x, from.y, m_rect.Width(), m_rect.Height()));
}

// ---- items --------------------------------------------------------------------------------

void CQZTicker::StartIfIdle()
{
    if (m_current.empty())
        NextItem();
}

void CQZTicker::AddItem(std::string_view text)
{
    m_queue.emplace_back(text);
    StartIfIdle();
}

void CQZTicker::AddItems(const std::vector<std::string>& texts)
{
    m_queue.insert(m_queue.end(), texts.begin(), texts.end());
    StartIfIdle();
}

void CQZTicker::AddAlert(std::string_view text)
{
    // Alerts come from other players' doings; a flood must not grow without end.
    if (m_alerts.size() >= kMaxAlerts)
        m_alerts.pop_front();
    m_alerts.emplace_back(text);
    StartIfIdle();
}

void CQZTicker::ClearItems()
{
    m_queue.clear();
}

void CQZTicker::SetRotation(const std::vector<std::string>& texts)
{
    m_rotation.assign(texts.begin(), texts.end());
    StartIfIdle();
}

void CQZTicker::NextItem()
{
    if (!m_alerts.empty()) {
        m_current = std::move(m_alerts.front());
        m_alerts.pop_front();
        m_alert = true;
        m_color = m_alertColor;
        Place();
        if (m_pause > 0) {
            m_pendingPause = m_pause;
            m_pause = 0;
        }
        return;
    }
    m_alert = false;
    m_color = m_normal;
    if (!m_queue.empty()) {
        if (m_pendingPause > 0) {
            // The wait that an alert interrupted goes on first.
            m_current.clear();
            m_pause = m_pendingPause;
            m_pendingPause = 0;
            return;
        }
        m_current = std::move(m_queue.front());
        m_queue.pop_front();
        Place();
        ApplySpacer();
        return;
    }
    if (!m_rotation.empty()) {
        m_current = m_rotation.front();
        m_rotation.pop_front();
        m_rotation.push_back(m_current);
        Place();
        ApplySpacer();
        return;
    }
    m_current.clear();
}

void CQZTicker::Place()
{
    const ui::Rect strip = ClientRect();
    ui::Bitmap scratch(1, 1);
    ui::Dc dc(scratch);
    dc.SelectFont(&m_font);
    m_textSize = m_current.empty() ? ui::Size{} : dc.TextExtent(m_current);
    switch (m_direction) {
    case kUp:
        m_x = strip.left;
        m_y = strip.bottom;
        break;
    case kDown:
        m_x = strip.left;
        m_y = strip.top - m_textSize.cy;
        break;
    default:
        m_x = strip.right;
        m_y = strip.top;
        break;
    }
    m_pausedOnce = false;
    m_bounceDone = false;
    m_bounceActive = false;
    m_step = m_alert ? kAlertStep : 1;
}

void CQZTicker::ApplySpacer()
{
    if (m_current != kSpacer || m_queue.empty())
        return;
    // Seconds from the server's text: clamped, so that neither a negative number freezes the
    // strip nor a huge one overflows the tick count.
    const int64_t seconds = std::clamp<int64_t>(LeadingInt(m_queue.front()), 0, kMaxSpacerSeconds);
    m_queue.pop_front();
    m_current.clear();
    StartPause(int32_t(seconds * 1000 / kTickMs));
}

void CQZTicker::StartPause(int32_t ticks)
{
    if (m_pausedOnce)
        return;
    m_pausedOnce = true;
    m_pause = ticks;
    m_step = 1;
}

// ---- the strip's step ---------------------------------------------------------------------

void CQZTicker::Tick()
{
    if (m_pause > 0) {
        --m_pause;
        return;
    }
    if (m_pendingPause > 0 && !m_alert) {
        m_pause = m_pendingPause;
        m_pendingPause = 0;
        return;
    }
    if (m_current.empty()) {
        NextItem();
        if (m_current.empty() || m_pause > 0)
            return;
    }
    if (m_bounceActive) {
        BounceTick();
        update();
        return;
    }
    const ui::Rect strip = ClientRect();
    switch (m_direction) {
    case kUp:
        m_y -= m_step;
        if (!m_pausedOnce && m_y <= strip.top) {
            m_y = strip.top;
            StartPause(kVerticalPause);
        } else if (m_y + m_textSize.cy < strip.top) {
            NextItem();
        }
        break;
    case kDown:
        m_y += m_step;
        if (!m_pausedOnce && m_y >= strip.bottom - m_textSize.cy) {
            m_y = strip.bottom - m_textSize.cy;
            StartPause(kVerticalPause);
        } else if (m_y > strip.bottom) {
            NextItem();
        }
        break;
    default:
        m_x -= m_step;
        if (!m_pausedOnce && !m_bounceDone && m_x < strip.left + kEdgeGap) {
            m_x = strip.left + kEdgeGap;
            if (m_alert) {
                m_bounceActive = true;
                m_bouncePhase = 0;
                m_bounceSpeed = 0;
            } else {
                StartPause(kTextPause);
            }
        } else if (m_x + m_textSize.cx < strip.left) {
            NextItem();
        }
        break;
    }
    update();
}

void CQZTicker::BounceTick()
{
    const bool odd = m_bouncePhase % 2 != 0;
    m_bounceSpeed += odd ? 2 : -2;
    m_x -= m_bounceSpeed;
    if (m_x < kEdgeGap + 1) {
        m_x = kEdgeGap;
        if (odd)
            ++m_bouncePhase;
    }
    if (!odd && std::abs(m_bounceSpeed) > kBounceLimit)
        ++m_bouncePhase;
    if (m_bouncePhase > 2) {
        m_bounceActive = false;
        m_bounceDone = true;
        StartPause(kTextPause);
    }
}

uint32_t CQZTicker::SpeedInterval() const
{
    switch (GfxSettingInt("Ticker Speed")) {
    case 1: return 60;
    case 2: return 30;
    case 3: return 10;
    default: return kTickMs;
    }
}

bool CQZTicker::SetScrollInterval(uint32_t ms)
{
    m_interval = std::max<uint32_t>(ms, 1);
    m_lastTick = platform::MonotonicMs();
    return SetTimer(kScrollTimer, m_interval);
}

void CQZTicker::OnTimer(uint32_t id)
{
    switch (id) {
    case kStartTimer:
        KillTimer(kStartTimer);
        SetScrollInterval(kTickMs);
        SetScrollInterval(SpeedInterval());
        break;
    case kScrollTimer: {
        // As many steps as the clock says have passed, so a late timer keeps the pace; a long
        // stall is not made up for.
        const uint64_t now = platform::MonotonicMs();
        uint64_t due = now > m_lastTick ? (now - m_lastTick) / m_interval : 0;
        if (due == 0)
            break;
        m_lastTick += due * m_interval;
        if (due > uint64_t(kMaxCatchUp)) {
            due = kMaxCatchUp;
            m_lastTick = now;
        }
        for (uint64_t i = 0; i < due; ++i)
            Tick();
        break;
    }
    case kTipTimer:
        KillTimer(kTipTimer);
        m_tip.ShowAt(m_lastMouse);
        break;
    default: break;
    }
}

// ---- drawing ------------------------------------------------------------------------------

void CQZTicker::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    const ui::Rect strip = ClientRect();
    if (!m_background.IsNull())
        dc.BitBlt(0, 0, strip.Width(), strip.Height(), m_background, 0, 0);
    else
        dc.FillRect(strip, kNoBackground);
    if (!m_current.empty()) {
        dc.SelectFont(&m_font);
        dc.SetBkMode(ui::BkMode::Transparent);
        dc.SetTextColor(m_color);
        ui::Rect r = m_direction == kLeft ? ui::Rect::FromXywh(m_x, m_y, m_textSize.cx, m_textSize.cy)
                                          : ui::Rect::FromXywh(m_x, m_y, strip.Width(), strip.Height());
        dc.DrawText(m_current, r, ui::kDtNoPrefix | ui::kDtCenter);
    }
    if (m_caption && m_attach == kFloating)
        dc.FrameRect(strip, ui::Rgb(255, 0, 0));
}
