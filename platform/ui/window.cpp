/*
 * Wraps a Qt widget so that its input, timers, painting and messages reach overridable On...
 * handlers, each run through one guard that stops exceptions before they enter Qt's loop. Messages
 * can come from other threads: a reference posts an event under the lock of a link it shares with
 * the window, and the window's event method dispatches it and releases a sender that waits. The
 * window clears that link first when destroyed, so a late reference finds null instead of a dead
 * object. Modal runs use a nested event loop whose state lives on the caller's stack, and drawing
 * outside a paint goes to a kept surface that painting copies back.
 */
#include "platform/ui/window.h"

#include "platform/ui/window_frame.h"

#include <QWindow>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

#include "platform/ui/error_sink.h"
#include "platform/ui/text_codec.h"

namespace ui {
namespace detail {

// Outlives the window, as references share its ownership; a null window means destroyed. Posting
// holds the mutex throughout, so the destructor cannot pass the point where it clears the pointer
// while an event is being queued.
struct WindowLink {
    std::mutex mutex;
    Window* window = nullptr;
};

// Shared by a blocked sender and the event in flight, so whichever lets go last frees it.
struct SendState {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    intptr_t result = 0;

    // The first call wins. A handler that returns 7 leads to Finish(7); the event's destructor
    // then calls Finish(0), which returns early, and the sender still reads 7.
    void Finish(intptr_t value)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (finished)
                return;
            finished = true;
            result = value;
        }
        done.notify_all();
    }
};

} // namespace detail

namespace {

// Registered once at start-up, so the number cannot clash with Qt's own events or with others
// registered the same way.
const QEvent::Type kMessageEvent = QEvent::Type(QEvent::registerEventType());

// A message on its way to a window. Qt deletes undelivered events when their receiver is
// destroyed, so the payload is freed and a waiting sender released in every case.
class MessageEvent : public QEvent {
public:
    explicit MessageEvent(Message message, std::shared_ptr<detail::SendState> send = nullptr)
        : QEvent(kMessageEvent), m_message(std::move(message)), m_send(std::move(send))
    {
        m_handedOver.store(true, std::memory_order_release);
    }
    ~MessageEvent() override
    {
        // Without this, a sender whose event was dropped undelivered would wait forever; it gets 0
        // instead.
        if (m_send)
            m_send->Finish(0);
    }
    // Qt's event queue already orders the poster's writes before the delivery, but inside Qt,
    // where ThreadSanitizer cannot see it; this pair makes the hand-over visible to it.
    void Receive() const { (void)m_handedOver.load(std::memory_order_acquire); }
    Message& message() { return m_message; }
    const std::shared_ptr<detail::SendState>& send() const { return m_send; }

private:
    Message m_message;
    std::shared_ptr<detail::SendState> m_send;
    std::atomic<bool> m_handedOver{false};
};

Qt::WindowFlags FlagsFor(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Child: return Qt::Widget;
    case WindowKind::TopLevel: return Qt::Window;
    case WindowKind::Dialog: return Qt::Dialog;
    case WindowKind::Tool: return Qt::Tool;
    // A tooltip window that refuses focus lets a popup appear without taking the keyboard from the
    // window in use.
    case WindowKind::Popup: return Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    }
    return Qt::Window;
}

// Relies on Qt's F-keys, letters and digits being consecutive: Key_F5 gives kKeyF1 + 4, Key_C
// gives kKeyA + 2. A key without a mapping gives 0, and its typed text is then the only thing that
// tells it apart.
uint32_t KeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kKeyF1 + uint32_t(qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return kKeyA + uint32_t(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return kKey0 + uint32_t(qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Shift: return kKeyShift;
    case Qt::Key_Control: return kKeyControl;
    case Qt::Key_Alt: return kKeyMenu;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return kKeyPrior;
    case Qt::Key_PageDown: return kKeyNext;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Delete: return kKeyDelete;
    default: return 0;
    }
}

std::string ClassName(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails. The demangled buffer comes from
    // malloc, so it is copied here and then freed with free, which accepts null.
    std::string result = status == 0 && name ? name : mangled;
    std::free(name);
    return result;
}

// Runs one handler. Whatever it throws ends there: Qt's loop must never see an exception,
// so the event is dropped, the fault reported and the program goes on. False when it threw.
template <class F>
bool Guarded(const Window* window, const char* what, F&& handler, int64_t id = -1) noexcept
{
    // Taken first: a handler may destroy its own window before it throws.
    const std::type_info& type = typeid(*window);
    std::string error;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    // Building or reporting the text can throw as well, and this function is noexcept, so an
    // escape here would end the program.
    try {
        char number[32] = "";
        // The default id of -1 means there is no number to report; timers, messages and commands
        // pass theirs.
        if (id >= 0)
            std::snprintf(number, sizeof number, " %lld", static_cast<long long>(id));
        ReportError(ClassName(type) + ": " + what + number + " threw: " + error + "; dropped");
    } catch (...) {}
    return false;
}

// Tells what is held at the time of the event. On a release Qt no longer counts the released
// button, so the event's kind has to name it.
uint32_t MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t f = 0;
    if (buttons & Qt::LeftButton)
        f |= kMouseLeft;
    if (buttons & Qt::RightButton)
        f |= kMouseRight;
    if (buttons & Qt::MiddleButton)
        f |= kMouseMiddle;
    if (modifiers & Qt::ShiftModifier)
        f |= kMouseShift;
    if (modifiers & Qt::ControlModifier)
        f |= kMouseControl;
    return f;
}

} // namespace

// ---- WindowRef ----------------------------------------------------------------------------

bool WindowRef::Post(uint32_t id, uintptr_t wparam, intptr_t lparam) const
{
    if (!m_link || !QCoreApplication::instance())
        return false;
    // Held across postEvent: the window's destructor needs the same lock, so the receiver stays a
    // live object until the event is in its queue. From then on Qt drops the event if the window
    // goes.
    std::lock_guard<std::mutex> lock(m_link->mutex);
    if (!m_link->window)
        return false;
    Message m;
    m.id = id;
    m.wparam = wparam;
    m.lparam = lparam;
    QCoreApplication::postEvent(m_link->window, new MessageEvent(std::move(m)));
    // True means queued, not handled; the window may still be destroyed before the delivery.
    return true;
}

// Takes the payload over even when it returns false, so the caller must not count on having it
// afterwards.
bool WindowRef::PostPayload(uint32_t id, uintptr_t wparam, Payload payload) const
{
    if (!m_link || !QCoreApplication::instance())
        return false;
    std::lock_guard<std::mutex> lock(m_link->mutex);
    if (!m_link->window)
        return false;
    Message m;
    m.id = id;
    m.wparam = wparam;
    // Read before the move on the next line, which empties the parameter. The raw pointer in
    // lparam is a view only; the message's payload keeps the ownership.
    m.lparam = reinterpret_cast<intptr_t>(payload.Raw());
    m.payload = std::move(payload);
    QCoreApplication::postEvent(m_link->window, new MessageEvent(std::move(m)));
    return true;
}

// Returns the handler's result, or 0 when there is no window, the handler threw, or the window
// went before the delivery. From another thread it blocks until the GUI thread gets to the
// message, so the caller must not hold anything that thread waits for.
intptr_t WindowRef::Send(uint32_t id, uintptr_t wparam, intptr_t lparam) const
{
    if (!m_link || !QCoreApplication::instance())
        return 0;
    Message m;
    m.id = id;
    m.wparam = wparam;
    m.lparam = lparam;
    // A direct call, since waiting here for an event that only this thread can deliver would never
    // end. It also overtakes messages already queued.
    if (IsGuiThread()) {
        Window* window = nullptr;
        {
            // Released before the dispatch: the handler may destroy the window, whose destructor
            // takes this same non-recursive mutex.
            std::lock_guard<std::mutex> lock(m_link->mutex);
            window = m_link->window;
        }
        return window ? window->Dispatch(m) : 0;
    }
    auto state = std::make_shared<detail::SendState>();
    {
        std::lock_guard<std::mutex> lock(m_link->mutex);
        if (!m_link->window)
            return 0;
        QCoreApplication::postEvent(m_link->window, new MessageEvent(std::move(m), state));
    }
    std::unique_lock<std::mutex> lock(state->mutex);
    // The predicate covers a message finished before the wait begins; that notification alone
    // would be lost.
    state->done.wait(lock, [&] { return state->finished; });
    return state->result;
}

bool WindowRef::IsAlive() const
{
    if (!m_link)
        return false;
    std::lock_guard<std::mutex> lock(m_link->mutex);
    return m_link->window != nullptr;
}

// The lock covers the read only. The pointer stays valid just as long as nothing destroys the
// window, so use it on the GUI thread and do not keep it across handlers.
Window* WindowRef::Get() const
{
    if (!m_link)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_link->mutex);
    return m_link->window;
}

// ---- Window -------------------------------------------------------------------------------

struct Window::ModalState {
    QEventLoop loop;
    int result = -1;
    bool ended = false;
};

Window::Window(Window* parent, WindowKind kind)
    : QWidget(parent, FlagsFor(kind)), m_link(std::make_shared<detail::WindowLink>())
{
    m_link->window = this;
    // Without tracking, Qt reports moves only while a button is held, and hover handling would see
    // nothing.
    setMouseTracking(true);
    if (kind != WindowKind::Popup)
        setFocusPolicy(Qt::StrongFocus);
}

Window::~Window()
{
    {
        // Cleared before the base destructors run. A post that got in earlier is removed by Qt
        // with the rest of this object's queue; a later one sees null.
        std::lock_guard<std::mutex> lock(m_link->mutex);
        m_link->window = nullptr;
    }
    if (m_keyPreview && qApp)
        qApp->removeEventFilter(this);
    // Destroyed inside its own modal run: the loop is told to leave and RunModal returns -1 from
    // its own stack.
    if (m_modal) {
        m_modal->result = -1;
        m_modal->ended = true;
        m_modal->loop.exit();
        m_modal = nullptr;
    }
}

// Repeats until killed. Setting an id already in use restarts it with the new interval, and if Qt
// cannot start the timer the old one is gone too.
bool Window::SetTimer(uint32_t id, uint32_t milliseconds)
{
    KillTimer(id);
    // An interval of 0 becomes 1 ms, and values above the int maximum are cut to it rather than
    // turning negative.
    const int qtId = startTimer(int(std::clamp<uint32_t>(milliseconds, 1, 0x7FFFFFFF)), Qt::PreciseTimer);
    if (qtId == 0)
        return false;
    // The two maps mirror each other, the caller's id to Qt's and back; change them together, or a
    // tick would find no id or a stale one.
    m_timers[id] = qtId;
    m_timerIds[qtId] = id;
    return true;
}

bool Window::KillTimer(uint32_t id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    killTimer(it->second);
    m_timerIds.erase(it->second);
    m_timers.erase(it);
    return true;
}

void Window::timerEvent(QTimerEvent* event)
{
    auto it = m_timerIds.find(event->timerId());
    // Timers started by other means than SetTimer are left to Qt's base class.
    if (it == m_timerIds.end()) {
        QWidget::timerEvent(event);
        return;
    }
    // Copied out because the handler may kill this timer, which erases the map entry the iterator
    // points at.
    const uint32_t id = it->second;
    Guarded(
        this, "timer", [&] { OnTimer(id); }, id);
}

// The shared end of posted and sent messages. A handler that throws leaves the result at 0, as
// nothing was assigned.
intptr_t Window::Dispatch(Message& message)
{
    intptr_t result = 0;
    Guarded(
        this, "message", [&] { result = OnMessage(message); }, message.id);
    return result;
}

void Window::Command(uint32_t id)
{
    Guarded(
        this, "command", [&] { OnCommand(id); }, id);
}

void Window::Notify(uint32_t id, uint32_t code)
{
    Guarded(
        this, "notification", [&] { OnNotify(id, code); }, id);
}

void Window::RunHandler(const char* what, const std::function<void()>& handler)
{
    Guarded(this, what, handler);
}

bool Window::event(QEvent* event)
{
    if (event->type() == kMessageEvent) {
        auto* me = static_cast<MessageEvent*>(event);
        me->Receive();
        // The sender may be waiting; keep its state alive past a window that destroys itself.
        const std::shared_ptr<detail::SendState> send = me->send();
        const intptr_t result = Dispatch(me->message());
        // Works on the local copy alone, since the dispatch may have destroyed this window; no
        // member may be touched from here to the return.
        if (send)
            send->Finish(result);
        return true;
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        const bool active = event->type() == QEvent::WindowActivate;
        Guarded(this, "activation", [&] { OnActivate(active); });
    }
    // Also covers Qt's own handlers that a window overrides (show, leave, focus ...).
    bool handled = true;
    Guarded(
        this, "event", [&] { handled = QWidget::event(event); }, event->type());
    return handled;
}

void Window::Show(bool show)
{
    setVisible(show);
}

void Window::ShowNoActivate()
{
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    // Reset at once, so that a later ordinary show activates the window again.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Window::Minimize()
{
    showMinimized();
}

void Window::Restore()
{
    showNormal();
}

void Window::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    // Activating the active window again sends a new activation on some platforms, whose
    // handler brings the window to the front again: an endless round of events.
    if (!isActiveWindow())
        activateWindow();
}

void Window::SetTopmost(bool topmost)
{
    if (IsTopmost() == topmost)
        return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    // A window on screen keeps its native window: new widget flags would make a new one, and
    // whatever held the old one (a desktop tool, a screen reader) would lose it.
    if (QWindow* handle = windowHandle(); handle && testAttribute(Qt::WA_WState_Created)) {
        // Only updates the flags the widget has on record, which IsTopmost reads; the next call
        // applies them to the native window. Both are needed to keep the two in agreement.
        overrideWindowFlags(flags);
        handle->setFlags(flags);
        return;
    }
    // Read first because setWindowFlags hides the widget; one that was visible has to be shown
    // again.
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
}

bool Window::IsTopmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Turning it off only clears the flag. A duration of 0 lets the alert last until the window is
// activated.
void Window::Flash(bool on)
{
    m_flashing = on;
    if (on && isVisible())
        QApplication::alert(window(), 0);
}

void Window::SetTitle(std::string_view title)
{
    setWindowTitle(ToQString(title));
}

std::string Window::Title() const
{
    return FromQString(windowTitle());
}

void Window::MoveTo(const Rect& windowRect)
{
    move(windowRect.left, windowRect.top);
    // A reversed rectangle, such as left 100 and right 80, gives a width of 0 instead of -20.
    resize(std::max(0, windowRect.Width()), std::max(0, windowRect.Height()));
}

void Window::SetClientSize(Size size)
{
    resize(std::max(0, size.cx), std::max(0, size.cy));
}

Point Window::ClientToScreen(Point p) const
{
    const QPoint q = mapToGlobal(QPoint(p.x, p.y));
    return Point{q.x(), q.y()};
}

Point Window::ScreenToClient(Point p) const
{
    const QPoint q = mapFromGlobal(QPoint(p.x, p.y));
    return Point{q.x(), q.y()};
}

// An empty rectangle stands for the whole window. Qt gathers these requests and paints later from
// the event loop; UpdateNow paints before it returns.
void Window::Invalidate(const Rect& rect)
{
    if (rect.IsEmpty())
        update();
    else
        update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void Window::UpdateNow()
{
    repaint();
}

// The window's surface holds the screen's own pixels: a screen of ratio above 1 gets the
// pictures' 2x forms, never 1x ones that the screen would scale up.
int Window::SurfaceScale() const
{
    // Just two forms exist: a ratio of 1.25 and one of 3 both give 2.
    return devicePixelRatioF() > 1.0 ? 2 : 1;
}

// Draws into the kept surface, not onto the screen: the callback marks each drawn rectangle for
// repainting, and paintEvent copies it over. The surface is made on first use, so a window that
// never calls this pays nothing for it. A change of size or scale found here starts a new surface
// without the old drawing.
Dc Window::ClientDc()
{
    if (m_surface.IsNull() || m_surface.Width() != width() || m_surface.Height() != height() ||
        m_surface.Scale() != SurfaceScale()) {
        m_surface.Create(std::max(1, width()), std::max(1, height()), FromArgb(palette().color(QPalette::Window).rgb()),
                         SurfaceScale());
    }
    return Dc(m_surface, [this](const Rect& r) { update(QRect(r.left, r.top, r.Width(), r.Height())); });
}

Bitmap Window::Grab()
{
    Bitmap b;
    b.Adopt(grab().toImage());
    return b;
}

void Window::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    Dc dc(painter, Size{width(), height()}, event->region());
    // The kept surface goes down first, so whatever OnPaint draws lies on top of it.
    if (!m_surface.IsNull())
        dc.BitBlt(r.left(), r.top(), r.width(), r.height(), m_surface, r.left(), r.top());
    // Right and bottom are one past the last pixel: left 10 with width 5 gives right 15. This is
    // the bounding box; the exact region went to the Dc.
    const Rect invalid{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    Guarded(this, "paint", [&] { OnPaint(dc, invalid); });
}

void Window::resizeEvent(QResizeEvent* event)
{
    // Done before OnSize, so a handler that calls ClientDc finds a surface of the right size and
    // the earlier drawing kept at the top left. Left to ClientDc, the resize would lose that
    // drawing.
    if (!m_surface.IsNull() && (m_surface.Width() != width() || m_surface.Height() != height())) {
        Bitmap old = m_surface;
        m_surface.Create(std::max(1, width()), std::max(1, height()), FromArgb(palette().color(QPalette::Window).rgb()),
                         SurfaceScale());
        Dc(m_surface).BitBlt(0, 0, old.Width(), old.Height(), old, 0, 0);
    }
    QWidget::resizeEvent(event);
    Guarded(this, "size", [&] { OnSize(Size{width(), height()}); });
}

void Window::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Guarded(this, "move", [&] { OnMove(Point{x(), y()}); });
}

// True means consumed and accepted. On false the caller runs Qt's default, which normally leaves
// the event for the parent widget.
bool Window::MouseHook(QMouseEvent* event, MouseKind kind)
{
    MouseEvent me;
    me.kind = kind;
    const QPoint p = event->position().toPoint();
    me.pos = Point{p.x(), p.y()};
    me.buttons = MouseFlags(event->buttons(), event->modifiers());
    if (HandleMouse(me)) {
        event->accept();
        return true;
    }
    return false;
}

// A hook that threw has its input dropped, so nothing below acts on it either.
bool Window::HandleMouse(const MouseEvent& event)
{
    bool consumed = false;
    // The guard runs first, so consumed is read only after the hook has set it.
    return !Guarded(this, "mouse", [&] { consumed = OnMouse(event); }) || consumed;
}

// Follows the mouse rule: a hook that threw counts as having consumed the key.
bool Window::HandleKey(const QKeyEvent& event)
{
    bool consumed = false;
    return !Guarded(this, "key", [&] { consumed = OnKey(ToKeyEvent(event)); }) || consumed;
}

// Qt replaces the second press of a double click with a double-click event. Middle has no double
// kind, so that event is reported as one more press; buttons other than right and middle count as
// left.
static MouseKind PressKind(Qt::MouseButton b, bool dbl)
{
    if (b == Qt::RightButton)
        return dbl ? MouseKind::RightDouble : MouseKind::RightDown;
    if (b == Qt::MiddleButton)
        return MouseKind::MiddleDown;
    return dbl ? MouseKind::LeftDouble : MouseKind::LeftDown;
}

void Window::mousePressEvent(QMouseEvent* event)
{
    if (!MouseHook(event, PressKind(event->button(), false)))
        QWidget::mousePressEvent(event);
}

void Window::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!MouseHook(event, PressKind(event->button(), true)))
        QWidget::mouseDoubleClickEvent(event);
}

void Window::mouseReleaseEvent(QMouseEvent* event)
{
    const MouseKind kind = event->button() == Qt::RightButton    ? MouseKind::RightUp
                           : event->button() == Qt::MiddleButton ? MouseKind::MiddleUp
                                                                 : MouseKind::LeftUp;
    if (!MouseHook(event, kind))
        QWidget::mouseReleaseEvent(event);
}

void Window::mouseMoveEvent(QMouseEvent* event)
{
    if (!MouseHook(event, MouseKind::Move))
        QWidget::mouseMoveEvent(event);
}

void Window::wheelEvent(QWheelEvent* event)
{
    MouseEvent me;
    me.kind = MouseKind::Wheel;
    const QPoint p = event->position().toPoint();
    me.pos = Point{p.x(), p.y()};
    me.buttons = MouseFlags(event->buttons(), event->modifiers());
    // Vertical turn only, in Qt's eighths of a degree: one notch of a common wheel is 120,
    // positive when turned away from the user.
    me.wheelDelta = event->angleDelta().y();
    if (HandleMouse(me))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

KeyEvent ToKeyEvent(const QKeyEvent& event)
{
    KeyEvent ke;
    ke.key = KeyCode(event.key());
    ke.text = FromQString(event.text());
    ke.down = event.type() == QEvent::KeyPress;
    ke.shift = event.modifiers() & Qt::ShiftModifier;
    ke.control = event.modifiers() & Qt::ControlModifier;
    ke.alt = event.modifiers() & Qt::AltModifier;
    return ke;
}

void Window::keyPressEvent(QKeyEvent* event)
{
    // With preview on, the application filter has already offered this key to OnKey; asking again
    // would handle one stroke twice.
    if (!m_keyPreview && HandleKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_keyPreview && HandleKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Window::SetCursorId(uint32_t id)
{
    if (id == kCursorHand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void Window::SetKeyPreview(bool on)
{
    // Returning early on an unchanged state keeps the flag and the installed filter in step; the
    // destructor relies on the flag to know whether to remove it.
    if (on == m_keyPreview || !qApp)
        return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// Installed on the application, so it sees the events of all GUI-thread objects and must let
// through whatever is not a key for this window or a widget inside it. Returning true stops the
// key before the focused widget gets it.
bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_keyPreview)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        // The remembered pointer is compared, never dereferenced. A later key event may be built
        // at the same address, so it is forgotten as soon as anything else comes by.
        m_previewDeclined = nullptr;
        return false;
    }
    // Qt offers one key event to each parent in turn; the first offer is the one to preview.
    if (event == m_previewDeclined)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt's ancestor test stops at window borders, so keys typed in a dialog owned by this window
    // are not previewed here.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (HandleKey(*static_cast<QKeyEvent*>(event))) {
        m_previewDeclined = nullptr;
        return true;
    }
    m_previewDeclined = event;
    return false;
}

void Window::closeEvent(QCloseEvent* event)
{
    // A close whose handler threw is dropped like any other message: the window stays.
    bool close = false;
    Guarded(this, "close", [&] { close = OnClose(); });
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    // OnClose may have ended the run with a result of its own, which must not be overwritten by
    // -1.
    if (m_modal && !m_modal->ended)
        EndModal(-1);
}

// Shows the window and blocks in a nested loop until EndModal, a close or destruction. Other
// handlers run meanwhile, so the caller must expect its surroundings to have changed. A second
// call during a run returns -1 at once.
int Window::RunModal()
{
    if (m_modal)
        return -1;
    ModalState state;
    m_modal = &state;
    QPointer<Window> guard(this);
    // Modality applies to windows of their own. A child widget only gets the nested loop, and the
    // rest of its window keeps taking input.
    const bool child = !isWindow();
    if (!child)
        setWindowModality(Qt::ApplicationModal);
    show();
    // Showing runs handlers, and one may already have ended the run. Exiting a loop that has not
    // started has no effect, so entering it then would wait for an end that has passed.
    if (!state.ended)
        state.loop.exec(QEventLoop::DialogExec);
    // Null once the window was destroyed during the loop; its members must then be left alone,
    // while the state on the stack is still good.
    if (guard) {
        m_modal = nullptr;
        hide();
        if (!child)
            setWindowModality(Qt::NonModal);
    }
    return state.result;
}

// Only stores the result and asks the loop to leave; RunModal hides the window once control is
// back there. Called twice before that, the last result counts.
void Window::EndModal(int result)
{
    if (!m_modal)
        return;
    m_modal->result = result;
    m_modal->ended = true;
    m_modal->loop.exit();
}

// ---- free functions -----------------------------------------------------------------------

void PumpMessages(int maxMilliseconds)
{
    if (!QCoreApplication::instance())
        return;
    // Zero or less makes one pass over what is pending. A positive value keeps the loop running
    // for that long even when idle, so 50 takes about 50 ms.
    if (maxMilliseconds <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QEventLoop loop;
    // Tied to the loop as its context, so a timer still pending when the loop is gone does not
    // fire into it.
    QTimer::singleShot(maxMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool IsGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

namespace {

// The frame of the size given, its middle at centre, moved within the area.
void PlaceFrameWithin(Window& window, QPoint centre, QSize frame, const QRect& area)
{
    int x = centre.x() - frame.width() / 2;
    int y = centre.y() - frame.height() / 2;
    // QRect's right is the last pixel inside, hence the + 1. On an area 0 to 1919, a frame 400
    // wide centred at 1900 starts at 1700 and is moved to 1520. For a frame of 2000 the inner
    // limit is -80 and the outer max makes it 0, so an oversized frame keeps its left and top
    // edges in view.
    x = std::max(area.left(), std::min(x, area.right() + 1 - frame.width()));
    y = std::max(area.top(), std::min(y, area.bottom() + 1 - frame.height()));
    window.move(x, y);
}

} // namespace

// A missing or hidden owner means the middle of the primary screen. The area leaves out panels and
// docks where the platform reports them, and without a screen the window stays put.
void CentreOver(Window& window, const Window* owner)
{
    const bool over = owner && owner->isVisible();
    const QScreen* screen = over && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint centre = over ? owner->frameGeometry().center() : area.center();
    // The frame's extra size (caption, borders) counts where the window manager adds one; from
    // the window's size now, as Qt's frame size lags a resize until the next configure.
    PlaceFrameWithin(window, centre, window.size().grownBy(DrawnFrame(window)), area);
}

// The point is in screen coordinates, but the frame is always kept within the primary screen, even
// when the point lies on another one.
void CentreAt(Window& window, QPoint centre)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    PlaceFrameWithin(window, centre, window.size().grownBy(ExpectedFrame(window)), screen->availableGeometry());
}

// True under Qt's offscreen platform plugin, where windows exist but nothing reaches a display;
// false before the application object is made.
bool IsOffscreen()
{
    return qApp && QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace ui
