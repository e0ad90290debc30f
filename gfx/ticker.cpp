#include "gfx/ticker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <climits>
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

// One clock for every strip: the strips step together, so that five strips wake the program
// no more often than one, and a strip that pauses, has nothing to show or is out of sight
// wakes nothing at all.
class StripClock : public QObject {
public:
    static void Schedule()
    {
        if (StripClock* clock = Get())
            clock->Arm();
    }

private:
    explicit StripClock(QObject* owner) : QObject(owner)
    {
        m_timer.setSingleShot(true);
        // Precise: a coarse timer may fire a little early, find no step due and wake again.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { Fire(); });
    }
    static StripClock* Get()
    {
        static QPointer<StripClock> clock;
        if (!clock && QCoreApplication::instance())
            clock = new StripClock(QCoreApplication::instance());
        return clock;
    }
    void Arm()
    {
        uint64_t next = CQZTicker::kNever;
        for (const CQZTicker* ticker : Registry())
            next = std::min(next, ticker->NextStepMs());
        if (next == CQZTicker::kNever) {
            m_timer.stop();
            return;
        }
        const uint64_t now = platform::MonotonicMs();
        m_timer.start(next > now ? int(std::min<uint64_t>(next - now, INT_MAX)) : 0);
    }
    void Fire()
    {
        const uint64_t now = platform::MonotonicMs();
        // A step never makes or destroys a strip, but a copy costs nothing here.
        const std::vector<CQZTicker*> all = Registry();
        for (CQZTicker* ticker : all)
            if (ticker->NextStepMs() <= now)
                ticker->Step(now);
        // Every strip's step leaves for the screen in one write.
        ui::ServerStrip::Flush();
        Arm();
    }

    QTimer m_timer{this};
};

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
    // Each step paints every pixel of the strip: the window beneath is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Registry().push_back(this);
}

CQZTicker::~CQZTicker()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    StripClock::Schedule();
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
        QImage plain(std::max(m_rect.Width(), 1), std::max(m_rect.Height(), 1), QImage::Format_RGB32);
        plain.fill(ui::ToArgb(kNoBackground));
        m_server.SetBackdrop(plain);
        return;
    }
    // Without a picture of its own, the part of the felt that lies under the strip.
    const ui::Point from = own ? m_backdropAt : ui::Point{m_rect.left + kFeltOffset.x, m_rect.top + kFeltOffset.y};
    m_background.CreateBlank(m_rect.Width(), m_rect.Height(), kNoBackground, ui::PictureScale());
    ui::Dc dc(m_background);
    images->DrawFrame(dc, picture, ui::Point{0, 0},
                      ui::Rect::FromXywh(from.x, from.y, m_rect.Width(), m_rect.Height()));
    m_server.SetBackdrop(m_background.Image());
}

// ---- items --------------------------------------------------------------------------------

bool CQZTicker::HasWork() const
{
    return !m_current.empty() || !m_queue.empty() || !m_alerts.empty() || !m_rotation.empty() || m_pause > 0 ||
           m_pendingPause > 0;
}

void CQZTicker::StartIfIdle(bool hadWork)
{
    if (m_current.empty())
        NextItem();
    // A strip that slept for want of texts starts from now, not from when it last moved.
    if (!hadWork)
        m_lastTick = ClockNow();
    StripClock::Schedule();
}

void CQZTicker::AddItem(std::string_view text)
{
    const bool hadWork = HasWork();
    m_queue.emplace_back(text);
    StartIfIdle(hadWork);
}

void CQZTicker::AddItems(const std::vector<std::string>& texts)
{
    const bool hadWork = HasWork();
    m_queue.insert(m_queue.end(), texts.begin(), texts.end());
    StartIfIdle(hadWork);
}

void CQZTicker::AddAlert(std::string_view text)
{
    const bool hadWork = HasWork();
    // Alerts come from other players' doings; a flood must not grow without end.
    if (m_alerts.size() >= kMaxAlerts)
        m_alerts.pop_front();
    m_alerts.emplace_back(text);
    StartIfIdle(hadWork);
}

void CQZTicker::SetRotation(const std::vector<std::string>& texts)
{
    const bool hadWork = HasWork();
    m_rotation.assign(texts.begin(), texts.end());
    StartIfIdle(hadWork);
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
    RenderText();
}

void CQZTicker::RenderText()
{
    m_text = QImage();
    m_server.SetText(m_text);
    if (m_current.empty() || m_textSize.cx <= 0 || m_textSize.cy <= 0)
        return;
    // A text too long for one picture stays null and is drawn at each step instead.
    const int scale = ui::PictureScale();
    m_text = QImage(m_textSize.cx * scale, m_textSize.cy * scale, QImage::Format_ARGB32_Premultiplied);
    if (m_text.isNull())
        return;
    m_text.setDevicePixelRatio(scale);
    m_text.fill(Qt::transparent);
    {
        QPainter painter(&m_text);
        ui::Dc dc(painter, m_textSize);
        dc.SelectFont(&m_font);
        dc.SetBkMode(ui::BkMode::Transparent);
        dc.SetTextColor(m_color);
        ui::Rect r{0, 0, m_textSize.cx, m_textSize.cy};
        dc.DrawText(m_current, r, ui::kDtNoPrefix | ui::kDtCenter);
    }
    m_server.SetText(m_text);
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

QRect CQZTicker::TextArea() const
{
    if (m_current.empty())
        return QRect();
    const ui::Rect strip = ClientRect();
    // A text drawn at each step (too long for one picture) may reach anywhere on the strip.
    if (m_text.isNull())
        return QRect(0, 0, strip.Width(), strip.Height());
    if (m_direction == kLeft)
        return QRect(m_x, m_y, m_textSize.cx, m_textSize.cy);
    return QRect(0, m_y, strip.Width(), m_textSize.cy);
}

void CQZTicker::RepaintMoved(const QRect& before)
{
    // Only where the text was and where it is now changes: the rest of the strip keeps its
    // pixels, so a step costs what the text covers, not the whole strip. Drawn at once, in the
    // clock's own wake-up: a posted update would wake the program a second time.
    const QRect moved = (before | TextArea()) & rect();
    if (moved.isEmpty())
        return;
    // The server composes the step where it can: the felt and the text are there already.
    // A text drawn at each step, or the floating strip's frame, take Qt's way.
    const bool plain = m_current.empty() || !m_text.isNull();
    if (plain && !(m_caption && m_attach == kFloating) && m_server.Draw(moved, TextAt()))
        return;
    repaint(moved);
}

QPoint CQZTicker::TextAt() const
{
    // Across a vertical strip the text is centred.
    return QPoint(m_direction == kLeft ? m_x : m_x + (ClientRect().Width() - m_textSize.cx) / 2, m_y);
}

void CQZTicker::Tick()
{
    const QRect before = TextArea();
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
        RepaintMoved(before);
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
    RepaintMoved(before);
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
    m_lastTick = ClockNow();
    m_scrolling = true;
    StripClock::Schedule();
    return true;
}

void CQZTicker::Step(uint64_t nowMs)
{
    if (!m_scrolling)
        return;
    // As many steps as the clock says have passed, so a late wake-up keeps the pace. The ticks
    // of a pause are only counted: the clock sleeps through a pause and loses none of it. A
    // long stall in moving is not made up for.
    uint64_t due = nowMs > m_lastTick ? (nowMs - m_lastTick) / m_interval : 0;
    if (due == 0)
        return;
    m_lastTick += due * m_interval;
    const uint64_t limit = uint64_t(kMaxCatchUp) + uint64_t(std::max<int32_t>(m_pause, 0));
    if (due > limit) {
        due = limit;
        m_lastTick = nowMs - nowMs % m_interval;
    }
    for (uint64_t i = 0; i < due; ++i)
        Tick();
}

uint64_t CQZTicker::ClockNow() const
{
    // Steps fall on whole multiples of the pace, so strips of one pace step at the same moment
    // and share one wake-up however far apart they started.
    const uint64_t now = platform::MonotonicMs();
    return now - now % m_interval;
}

uint64_t CQZTicker::NextStepMs() const
{
    if (!m_scrolling || !HasWork() || !IsInSight())
        return kNever;
    return m_lastTick + uint64_t(m_pause > 0 ? m_pause : 1) * m_interval;
}

bool CQZTicker::IsInSight() const
{
    return isVisible() && !(window()->windowState() & Qt::WindowMinimized);
}

void CQZTicker::Resume()
{
    // Out of sight the strip stood still; it goes on from where it stood.
    m_lastTick = ClockNow();
    StripClock::Schedule();
}

void CQZTicker::showEvent(QShowEvent* event)
{
    ui::Window::showEvent(event);
    QWidget* top = window();
    if (top != m_topLevel) {
        if (m_topLevel)
            m_topLevel->removeEventFilter(this);
        m_topLevel = top;
        if (top != this)
            top->installEventFilter(this);
    }
    Resume();
}

void CQZTicker::hideEvent(QHideEvent* event)
{
    ui::Window::hideEvent(event);
    StripClock::Schedule();
}

bool CQZTicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_topLevel && event->type() == QEvent::WindowStateChange) {
        if (IsInSight())
            Resume();
        else
            StripClock::Schedule();
    }
    return ui::Window::eventFilter(watched, event);
}

void CQZTicker::OnTimer(uint32_t id)
{
    switch (id) {
    case kStartTimer:
        KillTimer(kStartTimer);
        SetScrollInterval(kTickMs);
        SetScrollInterval(SpeedInterval());
        break;
    case kScrollTimer:
        Step(platform::MonotonicMs());
        ui::ServerStrip::Flush();
        break;
    case kTipTimer:
        KillTimer(kTipTimer);
        m_tip.ShowAt(m_lastMouse);
        break;
    default: break;
    }
}

// ---- drawing ------------------------------------------------------------------------------

void CQZTicker::OnPaint(ui::Dc& dc, const ui::Rect& invalid)
{
    const ui::Rect strip = ClientRect();
    // Only the area asked for: a step's is the text's, not the strip's.
    if (!m_background.IsNull())
        dc.BitBlt(invalid.left, invalid.top, invalid.Width(), invalid.Height(), m_background, invalid.left,
                  invalid.top);
    else
        dc.FillRect(invalid, kNoBackground);
    if (!m_current.empty() && !m_text.isNull()) {
        dc.Painter().drawImage(TextAt(), m_text);
    } else if (!m_current.empty()) {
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
