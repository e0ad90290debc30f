#pragma once
// The one-line news strip of the lobby and the ring-game tables. News texts scroll through it
// (left, up or down), alerts fly in fast in their own colour and bounce, and a spacer item
// makes the strip wait a given number of seconds. Direction and speed are chosen from its
// context menu and apply to every strip at once.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/image_set.h"
#include "gfx/qz_bitmap.h"
#include "gfx/tooltip.h"
#include "platform/ui/font.h"
#include "platform/ui/server_strip.h"
#include "platform/ui/window.h"

class CQZTicker : public ui::Window {
public:
    enum Direction : int { kLeft = 3, kUp = 5, kDown = 6 };
    enum Attach : int { kDocked = 1, kFloating = 2 };
    enum : uint32_t { kStartTimer = 99999, kScrollTimer = 1000, kTipTimer = 1 };
    enum : uint32_t {
        kCmdToggleCaption = 32819,
        kCmdToggleAttach = 32820,
        kCmdToggleTopmost = 32821,
        kCmdScrollLeft = 32822,
        kCmdScrollUp = 32824,
        kCmdScrollDown = 32825,
        kCmdSpeedMin = 32831,
        kCmdSpeedAvg = 32832,
        kCmdSpeedMax = 32833,
    };
    // Menu mask bits.
    enum : uint32_t { kMenuAttach = 1, kMenuLeft = 2, kMenuUp = 8, kMenuDown = 16, kMenuSpeed = 32 };

    static constexpr const char* kSpacer = "##$$##SPACER##$$##";
    static constexpr int32_t kMaxSpacerSeconds = 3600;
    static constexpr size_t kMaxAlerts = 64;
    static constexpr uint32_t kTickMs = 30;
    static constexpr int kMaxCatchUp = 10;

    explicit CQZTicker(ui::Window* parent);
    ~CQZTicker() override;

    // Docks the strip in the parent, renders its background from the main image set's felt
    // and starts scrolling 5 seconds later.
    bool Create(ui::Window* parent, uint32_t menuMask, ui::ColorRef normal, ui::ColorRef alert);
    void Reposition(const ui::Rect& rect);
    // Draws the backdrop from a picture, from the given point of it on, in place of the felt;
    // a later Reposition keeps that picture.
    void RenderStrip(GfxImageId picture, ui::Point at);
    // The picture given to RenderStrip and its point; none: the felt.
    GfxImageId Backdrop() const { return m_backdrop; }
    ui::Point BackdropAt() const { return m_backdropAt; }
    void AddItem(std::string_view text);
    void AddItems(const std::vector<std::string>& texts);
    // The queue of alerts keeps at most kMaxAlerts; the oldest waiting one gives way.
    void AddAlert(std::string_view text);
    // Drops the alerts still waiting; the one in flight ends as usual.
    void ClearAlerts() { m_alerts.clear(); }
    // The texts shown in turn for ever (the owners fill it from the news).
    void SetRotation(const std::vector<std::string>& texts);
    // The docked strip's visible flag; returns the previous one.
    bool SetRunning(bool running);
    // Hiding is ignored while the strip floats.
    void ShowTicker(bool show);
    void SetDirection(int direction);
    // Restarts the scroll clock at this pace; false when it cannot run.
    bool SetScrollInterval(uint32_t ms);
    bool IsScrolling() const { return m_scrolling; }
    void SetLobby(bool lobby) { m_lobby = lobby; }
    bool IsLobby() const { return m_lobby; }

    // One step of the strip.
    void Tick();
    // The steps the clock says are due by now (kScrollTimer runs this too).
    void Step(uint64_t nowMs);
    // When the strip next has something to do on the monotonic clock; kNever while it is out
    // of sight, stopped or empty.
    static constexpr uint64_t kNever = UINT64_MAX;
    uint64_t NextStepMs() const;
    // On screen: shown, and its window neither hidden nor minimised.
    bool IsInSight() const;
    void OnTimer(uint32_t id) override;
    void OnCommand(uint32_t id) override;

    const std::string& CurrentText() const { return m_current; }
    int Direction() const { return m_direction; }
    ui::Point Position() const { return ui::Point{m_x, m_y}; }
    ui::Size TextSize() const { return m_textSize; }
    int32_t Pause() const { return m_pause; }
    bool IsAlert() const { return m_alert; }
    bool IsBouncing() const { return m_bounceActive; }
    uint32_t ScrollInterval() const { return m_interval; }
    int AttachState() const { return m_attach; }
    bool IsRunning() const { return m_running; }
    ui::ColorRef CurrentColor() const { return m_color; }
    size_t QueuedAlerts() const { return m_alerts.size(); }
    const std::deque<std::string>& Rotation() const { return m_rotation; }
    CToolTip2& Tooltip() { return m_tip; }

    // Every strip that exists, the lobby's among them.
    static const std::vector<CQZTicker*>& All();

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnMouse(const ui::MouseEvent& event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NextItem();
    void Place();
    void ApplySpacer();
    void StartPause(int32_t ticks);
    void BounceTick();
    void StartIfIdle(bool hadWork);
    bool HasWork() const;
    void RenderBackground();
    void RenderText();
    // Where the current text lies on the strip (empty with no text).
    QRect TextArea() const;
    void RepaintMoved(const QRect& before);
    // Where the text's picture stands on the strip.
    QPoint TextAt() const;
    void Resume();
    uint64_t ClockNow() const;
    void ShowMenu(ui::Point screen);
    void SetAttach(int attach);
    uint32_t SpeedInterval() const;

    QPointer<ui::Window> m_parent;
    ui::Rect m_rect{0, 0, 640, 20};
    int m_attach = kDocked;
    bool m_caption = false;
    std::deque<std::string> m_rotation;
    std::deque<std::string> m_queue;
    std::deque<std::string> m_alerts;
    std::string m_current;
    int m_direction = kLeft;
    int32_t m_x = 0, m_y = 0;
    ui::Size m_textSize;
    int32_t m_step = 1;
    int32_t m_pause = 0;
    int32_t m_pendingPause = 0;
    bool m_pausedOnce = false;
    bool m_alert = false;
    bool m_bounceActive = false;
    bool m_bounceDone = false;
    int m_bouncePhase = 0;
    int32_t m_bounceSpeed = 0;
    ui::ColorRef m_color = 0;
    ui::ColorRef m_normal = 0;
    ui::ColorRef m_alertColor = 0;
    CQZBitmap m_background;
    GfxImageId m_backdrop = kNoImage;
    ui::Point m_backdropAt;
    ui::Font m_font;
    CToolTip2 m_tip;
    uint32_t m_menuMask = 0;
    bool m_tracking = false;
    ui::Point m_lastMouse;
    bool m_running = true;
    bool m_lobby = false;
    uint32_t m_interval = kTickMs;
    uint64_t m_lastTick = 0;
    bool m_scrolling = false;
    QImage m_text; // the current text drawn once; each step only places it
    QPointer<QWidget> m_topLevel; // watched for minimising
    ui::ServerStrip m_server{this}; // where the display can, the steps are composed there
};

// Apply to every strip and are kept in the settings ("Ticker Direction" = direction - 2,
// "Ticker Speed" = speed).
void SetTickerDirection(int direction);
void SetTickerSpeed(int speed, uint32_t intervalMs);
