/*
 * Runs the splash on the GUI thread and lets other threads drive it by message. The free functions
 * copy a window reference under a mutex and post show, hide or status requests, which OnMessage
 * applies to the window's state; a timer then fills the row of images. The art button covers the
 * window and draws the same face, so a change of status or images invalidates both. Message boxes
 * are sent instead of posted, because the asker needs the answer.
 */
#include "shell/splash_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>
#include <mutex>

#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "platform/sys/folders.h"
#include "shell/app_exit.h"
#include "shell/brand_texts.h"

// The position is the status number, so kSplashShuttingDown (8) relies on "Shutting down..."
// staying at index 8. A new text also needs kSplashStatusCount raised.
const char* const kSplashStatusTexts[kSplashStatusCount] = {
    "",
    "Starting up...",
    "Connecting...",
    "Connection failed. Waiting to reconnect...",
    "Negotiating...",
    "Checking protocol version...",
    "Loading images...",
    "Initializing GUI...",
    "Shutting down...",
    "Checking software version...",
    "Checking network status...",
};

namespace {

constexpr ui::Size kDefaultSize{314, 160}; // the art's size, used when the art is missing
constexpr ui::ColorRef kPlainBackground = ui::Rgb(16, 20, 32);
constexpr ui::ColorRef kDotColor = ui::Rgb(255, 214, 96);
constexpr int32_t kDotRadius = 5;

std::mutex g_refMutex;
ui::WindowRef g_ref; // for other threads
// Other threads must go through g_ref, since DestroySplash deletes this object without taking a
// lock.
CSplashDlg* g_splash = nullptr; // GUI thread only
// Set when the player closes the splash; later posts are then dropped, so a worker's late status
// cannot replace "Shutting down...". Message boxes do not look at it.
std::atomic<bool> g_suppressed{false};

ui::WindowRef SplashRef()
{
    std::lock_guard lock(g_refMutex);
    return g_ref;
}

bool PostToSplash(uint32_t id, uintptr_t wparam = 0)
{
    if (g_suppressed.load())
        return false;
    // Post runs on a copy, so the mutex is not held during the call.
    const ui::WindowRef ref = SplashRef();
    return ref.Post(id, wparam);
}

// Travels by address in lparam, so it must outlive the Send that carries it. It owns its strings,
// whatever the asker's views point to.
struct BoxRequest {
    std::string text;
    std::string caption;
    ui::Buttons buttons;
    ui::Icon icon;
};

int RunBox(CSplashDlg& splash, const BoxRequest& r)
{
    // Makes the splash visible even if no show message came before. m_shown stays as it is, so a
    // box alone does not start the image animation.
    splash.Show(false);
    splash.Show(true);
    splash.BringToFront();
    return int(ui::MessageBox(&splash, r.text, r.caption, r.buttons, r.icon));
}

} // namespace

// The splash's art as a button, as the dialog has it. It takes no command of its own: a stray
// click on the splash must not end the client.
class SplashArtButton : public ui::OwnerDrawButton {
public:
    explicit SplashArtButton(CSplashDlg& splash) : ui::OwnerDrawButton(&splash), m_splash(splash)
    {
        SetControlId(CSplashDlg::kArtButton);
    }

protected:
    void DrawItem(ui::Dc& dc, bool) override { m_splash.PaintFace(dc); }

private:
    CSplashDlg& m_splash;
};

CSplashDlg::CSplashDlg(ui::Window* frame)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_frame(frame ? frame->Ref() : ui::WindowRef()),
      m_font(ui::FontSpec{"VERDANA", 13, 0, 600, false, false})
{
    SetTitle(std::string_view(Brand().productName.c_str(), Brand().productName.length()));
    m_art.LoadFile(platform::ResolveDataPath(platform::ProgramFolder(), kArtFile));
    m_images.LoadFile(platform::ResolveDataPath(platform::ProgramFolder(), splash::kImagesFile));
    SetClientSize(m_art.IsNull() ? kDefaultSize : ui::Size{m_art.Width(), m_art.Height()});
    m_button = new SplashArtButton(*this);
    // Has to follow SetClientSize, because the button takes the client area as it is at this
    // moment.
    m_button->MoveTo(ClientRect());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available geometry leaves out task bars and docks, so the splash is centred in the
        // space that windows can use.
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

ui::Point CSplashDlg::ImageCentre(int i)
{
    return ui::Point{splash::ImageCentreX(i), splash::kImageCentreY};
}

ui::OwnerDrawButton* CSplashDlg::ArtButton() const
{
    return m_button;
}

ui::Rect CSplashDlg::StatusRect()
{
    return ui::Rect{8, 112, 306, 132};
}

void CSplashDlg::SetStatus(int status)
{
    // An unknown number leaves the former text standing.
    if (status < 0 || status >= kSplashStatusCount)
        return;
    m_status = kSplashStatusTexts[status];
    Invalidate();
    m_button->Invalidate();
}

intptr_t CSplashDlg::OnMessage(ui::Message& message)
{
    switch (message.id) {
    case kSplashShowMessage:
        // A repeated show is ignored; otherwise it would restart the row of images and the timer.
        if (!m_shown) {
            Show(true);
            // One before the first image, so the first tick shows image 0.
            m_imageIndex = -1;
            m_shown = true;
            SetTimer(kAnimationTimer, kAnimationMs);
        }
        return 0;
    case kSplashHideMessage:
        if (m_shown) {
            m_shown = false;
            KillTimer(kAnimationTimer);
            for (bool& shown : m_imageShown)
                shown = false;
            Show(false);
        }
        return 0;
    case kSplashStatusMessage: SetStatus(int(message.wparam)); return 0;
    // The box's answer is returned as the message's result, which is how SplashMessageBox gets it
    // from another thread.
    case kSplashBoxMessage: return RunBox(*this, *reinterpret_cast<const BoxRequest*>(message.lparam));
    }
    return 0;
}

void CSplashDlg::OnTimer(uint32_t id)
{
    if (id != kAnimationTimer || !m_shown)
        return;
    // One round takes seven ticks of 200 ms, or 1.4 seconds: the index goes from -1 through 0 to
    // 5, adding an image each time, and the seventh tick puts it back to -1 and clears the row.
    if (++m_imageIndex >= kImageCount)
        m_imageIndex = -1;
    if (m_imageIndex < 0) {
        for (bool& shown : m_imageShown)
            shown = false;
    } else {
        m_imageShown[m_imageIndex] = true;
    }
    Invalidate();
    m_button->Invalidate();
}

bool CSplashDlg::OnClose()
{
    // Only the first way out posts the exit request: when the client is already exiting, closing
    // just stops the animation. The status is set directly, before suppression starts, so it still
    // shows.
    if (!IsAppExiting()) {
        SetStatus(kSplashShuttingDown);
        m_frame.Post(kFrameExitMessage, 0);
        SetAppExiting();
        g_suppressed = true;
    }
    m_shown = false;
    KillTimer(kAnimationTimer);
    return true;
}

void CSplashDlg::OnPaint(ui::Dc& dc, const ui::Rect& invalid)
{
    (void)invalid;
    PaintFace(dc);
}

// Shared by the window's own paint and the art button. The background goes first, since it covers
// the whole face.
void CSplashDlg::PaintFace(ui::Dc& dc)
{
    if (m_art.IsNull())
        dc.FillRect(ClientRect(), kPlainBackground);
    else
        dc.BitBlt(0, 0, m_art.Width(), m_art.Height(), m_art, 0, 0);

    // Drawn as text, never interpreted: whatever the status says shows as written.
    const ui::Font* shared = SharedFonts::Get(1);
    dc.SelectFont(shared ? shared : &m_font);
    dc.SetTextColor(SkinColors::Get(kSkinDlgSplash));
    dc.SetBkMode(ui::BkMode::Transparent);
    ui::Rect status = StatusRect();
    dc.DrawText(m_status, status,
                ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine | ui::kDtNoPrefix | ui::kDtEndEllipsis);

    const int32_t size = splash::kImageSize;
    // The sheet must hold six frames of 14 pixels, so at least 84x14; a smaller one is not used at
    // all and dots are drawn instead.
    const bool images = !m_images.IsNull() && m_images.Width() >= size * kImageCount && m_images.Height() >= size;
    QPainter& painter = dc.Painter();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(ui::ToArgb(kDotColor)));
    for (int i = 0; i < kImageCount; ++i) {
        if (!m_imageShown[i])
            continue;
        const ui::Point c = ImageCentre(i);
        // Image 2 has its centre at (147, 146), so it is drawn at (140, 139) from x 28 of the
        // sheet.
        if (images)
            dc.BitBlt(c.x - size / 2, c.y - size / 2, size, size, m_images, i * size, 0);
        else
            painter.drawEllipse(QPoint(c.x, c.y), kDotRadius, kDotRadius);
    }
}

void ShowSplash(ui::Window* parent)
{
    if (g_splash)
        return;
    g_splash = new CSplashDlg(parent);
    std::lock_guard lock(g_refMutex);
    g_ref = g_splash->Ref();
}

void DestroySplash()
{
    {
        // The shared reference is cleared before the delete, so no thread can pick up a new one to
        // a window that is going away.
        std::lock_guard lock(g_refMutex);
        g_ref = ui::WindowRef();
    }
    delete g_splash;
    g_splash = nullptr;
}

CSplashDlg* GetSplashWindow()
{
    return g_splash;
}

void ShowSplashWindow()
{
    PostToSplash(kSplashShowMessage);
}
void HideSplashWindow()
{
    PostToSplash(kSplashHideMessage);
}
void SetSplashStatus(int status)
{
    PostToSplash(kSplashStatusMessage, uintptr_t(status));
}

int SplashMessageBox(std::string_view text, std::string_view caption, ui::Buttons buttons, ui::Icon icon)
{
    const BoxRequest request{std::string(text), std::string(caption), buttons, icon};
    // The GUI thread opens the box directly, as only it may use g_splash.
    if (ui::IsGuiThread())
        return g_splash ? RunBox(*g_splash, request) : 0;
    // Once the client exits, the GUI thread may be joining this worker without handling
    // events: waiting for it would never end, and nobody is left to read the box.
    if (IsAppExiting())
        return 0;
    // The request lives on this stack until the GUI thread has answered.
    const ui::WindowRef ref = SplashRef();
    if (!ref.IsAlive())
        return 0;
    return int(ref.Send(kSplashBoxMessage, 0, reinterpret_cast<intptr_t>(&request)));
}

void ResetSplashForTesting()
{
    g_suppressed = false;
}
