#pragma once
// The window base that every window and drawn control of the system derives from.
//
// A window handles the messages posted or sent to it in one virtual handler (OnMessage);
// timers are named by numeric ids (OnTimer); painting gets a device context (OnPaint); mouse
// and key input arrive through hooks that may consume them. Post and Send work from any
// thread through a WindowRef; a heap payload posted with a message belongs to the message
// and is freed with it unless the handler takes it, also when the window is gone first.
//
// No exception leaves a handler: the base catches whatever one throws, reports it through
// ui::ReportError and drops that message, timer tick, paint or input; the window goes on.
//
// Re-entrancy. A modal loop (ui::MessageBox, ui::ModalDialog::Run, RunModal) delivers timers,
// posted and server messages before it returns, and any of them may destroy windows. Code
// that runs one inside a handler holds a QPointer to its own window, and to any other window
// it touches afterwards, and returns at once when one is gone:
//     QPointer<CMyWindow> self(this);
//     const ui::Answer answer = ui::MessageBox(this, text, caption, ui::Buttons::YesNo);
//     if (!self || answer != ui::Answer::Yes) return;
// What a window owns goes with it; what it found elsewhere (a table by its id) it looks up
// again after the loop instead of keeping a raw pointer across it. Dialogs live on the heap
// (ui::ModalDialog), never on the stack, as their owner may take them along. Other threads
// hold a WindowRef.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"

class QEventLoop;

namespace ui {

class Window;

namespace detail {
struct WindowLink;
struct SendState;
} // namespace detail

// An owned payload of any type, freed by its destructor unless taken.
class Payload {
public:
    Payload() = default;
    template <class T>
    explicit Payload(std::unique_ptr<T> value)
        : m_ptr(value.release(), [](void* p) { delete static_cast<T*>(p); }), m_type(&typeid(T))
    {}

    bool Has() const { return m_ptr != nullptr; }
    void* Raw() const { return m_ptr.get(); }
    // Null when empty or of another type.
    template <class T>
    std::unique_ptr<T> Take()
    {
        if (!m_ptr || *m_type != typeid(T))
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(m_ptr.release()));
    }

private:
    std::unique_ptr<void, void (*)(void*)> m_ptr{nullptr, [](void*) {}};
    const std::type_info* m_type = nullptr;
};

struct Message {
    uint32_t id = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0; // the payload's address when the message carries one
    Payload payload;

    template <class T>
    std::unique_ptr<T> TakePayload()
    {
        return payload.Take<T>();
    }
};

// A thread-safe reference to a window: posting through it after the window has gone
// fails (and frees the payload) instead of touching freed memory.
class WindowRef {
public:
    WindowRef() = default;

    bool Post(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) const;
    template <class T>
    bool Post(uint32_t id, uintptr_t wparam, std::unique_ptr<T> payload) const
    {
        return PostPayload(id, wparam, Payload(std::move(payload)));
    }
    bool PostPayload(uint32_t id, uintptr_t wparam, Payload payload) const;
    // On the GUI thread the handler runs at once; from another thread the caller waits until
    // the GUI thread has run it. 0 when the window is gone.
    intptr_t Send(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) const;

    bool IsAlive() const;
    // GUI thread only.
    Window* Get() const;
    explicit operator bool() const { return IsAlive(); }

private:
    friend class Window;
    explicit WindowRef(std::shared_ptr<detail::WindowLink> link) : m_link(std::move(link)) {}
    std::shared_ptr<detail::WindowLink> m_link;
};

enum class MouseKind {
    Move,
    LeftDown,
    LeftUp,
    LeftDouble,
    RightDown,
    RightUp,
    RightDouble,
    MiddleDown,
    MiddleUp,
    Wheel
};
enum : uint32_t { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 0x10, kMouseShift = 4, kMouseControl = 8 };

struct MouseEvent {
    MouseKind kind = MouseKind::Move;
    Point pos; // client coordinates of the window that receives it
    uint32_t buttons = 0; // kMouse* flags held during the event
    int32_t wheelDelta = 0;
};

struct KeyEvent {
    uint32_t key = 0; // kKey* code, 0 for keys without one
    std::string text; // the typed characters, cp1252
    bool down = true;
    bool shift = false, control = false, alt = false;
};

enum class WindowKind { Child, TopLevel, Dialog, Tool, Popup };

// The program's hand cursor resource.
constexpr uint32_t kCursorHand = 143;

class Window : public QWidget {
public:
    explicit Window(Window* parent = nullptr, WindowKind kind = WindowKind::TopLevel);
    ~Window() override;

    WindowRef Ref() const { return WindowRef(m_link); }
    bool Post(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) const { return Ref().Post(id, wparam, lparam); }
    template <class T>
    bool Post(uint32_t id, uintptr_t wparam, std::unique_ptr<T> payload) const
    {
        return Ref().Post(id, wparam, std::move(payload));
    }
    intptr_t Send(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) { return Ref().Send(id, wparam, lparam); }

    // Starts or restarts the timer of this id; timers keep running in modal loops.
    bool SetTimer(uint32_t id, uint32_t milliseconds);
    bool KillTimer(uint32_t id);
    bool HasTimer(uint32_t id) const { return m_timers.count(id) != 0; }

    // Show, hide and stacking.
    void Show(bool show = true);
    void ShowNoActivate();
    void Minimize();
    void Restore();
    bool IsShown() const { return isVisible(); }
    void BringToFront();
    void SetTopmost(bool topmost);
    bool IsTopmost() const;
    // Draws the user's attention (the caption or task bar entry) until called with false.
    void Flash(bool on);
    bool IsFlashing() const { return m_flashing; }

    void SetTitle(std::string_view title);
    std::string Title() const;
    void MoveTo(const Rect& windowRect);
    void SetClientSize(Size size);
    Rect ClientRect() const { return Rect{0, 0, width(), height()}; }
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;

    void SetUserData(intptr_t value) { m_userData = value; }
    intptr_t UserData() const { return m_userData; }
    // A window of a page group that stays invisible when its group is shown.
    void SetStaysHidden(bool on) { m_staysHidden = on; }
    bool StaysHidden() const { return m_staysHidden; }

    // Repaints the area (the whole client area when empty) at the next paint.
    void Invalidate(const Rect& rect = Rect{});
    void UpdateNow();
    // A device context that draws into the window outside OnPaint: what is drawn stays shown
    // until drawn over, and reaches the screen at the next paint.
    Dc ClientDc();
    // What the window shows now, for tests and snapshots.
    Bitmap Grab();

    // The program's cursors by resource id: kCursorHand, or 0 for the default arrow.
    void SetCursorId(uint32_t id);

    // Key presses in this window or any of its children reach OnKey first.
    void SetKeyPreview(bool on);

    // Shows the window modal and runs a nested loop until EndModal; timers, posted and sent
    // messages keep running meanwhile. Returns EndModal's value (-1 when the window went away:
    // run it through ui::ModalDialog to tell that apart).
    int RunModal();
    void EndModal(int result);
    bool InModal() const { return m_modal != nullptr; }

    // Closes as the user's close box would: OnClose decides; the window is hidden, not freed.
    void Close() { close(); }

protected:
    virtual intptr_t OnMessage(Message& message)
    {
        (void)message;
        return 0;
    }
    virtual void OnTimer(uint32_t id) { (void)id; }
    virtual void OnCommand(uint32_t id) { (void)id; }
    // A child control's notification other than a click (kNotify* code).
    virtual void OnNotify(uint32_t id, uint32_t code)
    {
        (void)id;
        (void)code;
    }
    virtual void OnPaint(Dc& dc, const Rect& invalid)
    {
        (void)dc;
        (void)invalid;
    }
    virtual bool OnMouse(const MouseEvent& event)
    {
        (void)event;
        return false;
    }
    virtual bool OnKey(const KeyEvent& event)
    {
        (void)event;
        return false;
    }
    // False keeps the window open.
    virtual bool OnClose() { return true; }
    virtual void OnActivate(bool active) { (void)active; }
    virtual void OnSize(Size size) { (void)size; }
    virtual void OnMove(Point topLeft) { (void)topLeft; }

public:
    // Command from a menu or a control; runs OnCommand.
    void Command(uint32_t id);
    // Notification from the child control of this id; runs OnNotify.
    void Notify(uint32_t id, uint32_t code);

protected:
    // For a control's own hooks that Qt's signals call: guarded as the handlers above are.
    void RunHandler(const char* what, const std::function<void()>& handler);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    struct ModalState;
    friend class WindowRef;
    intptr_t Dispatch(Message& message);
    bool MouseHook(QMouseEvent* event, MouseKind kind);
    bool HandleMouse(const MouseEvent& event);
    bool HandleKey(const QKeyEvent& event);
    int SurfaceScale() const;

    std::shared_ptr<detail::WindowLink> m_link;
    std::map<uint32_t, int> m_timers; // our id -> Qt timer id
    std::map<int, uint32_t> m_timerIds; // Qt timer id -> our id
    intptr_t m_userData = 0;
    bool m_staysHidden = false;
    bool m_flashing = false;
    bool m_keyPreview = false;
    const QEvent* m_previewDeclined = nullptr; // a key press on its way up the parent chain
    ModalState* m_modal = nullptr;
    Bitmap m_surface;
};

// Places a top-level window of its current size over the middle of the owner (the screen's
// middle when the owner is null or hidden), moved in where it would stick out of the screen.
void CentreOver(Window& window, const Window* owner);
// The window's frame (as the window manager will draw it) with its middle at the point on the
// screen, moved as far as it must to lie whole on the screen.
void CentreAt(Window& window, QPoint centre);
// Runs pending window messages for at most the given time, then returns.
void PumpMessages(int maxMilliseconds = 0);
bool IsGuiThread();
// True when windows are drawn off screen (tests): nothing may wait for a person there.
bool IsOffscreen();
KeyEvent ToKeyEvent(const QKeyEvent& event);

} // namespace ui
