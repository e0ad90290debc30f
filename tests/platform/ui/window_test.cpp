/*
 * Drives ui::Window through a live Qt event loop and checks what its hooks, timers, modal loops,
 * painting and error reports do. TestWindow records what reaches a hook and then calls the
 * function a test has plugged in; Counted shows by a global count whether message payloads are
 * freed, and ErrorLines catches what the platform layer reports. Posted messages wait until events
 * run on the GUI thread, so the tests queue work, pump with QTest::qWaitFor or a modal loop, and
 * only then read the records.
 */
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/error_sink.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/window_placement.h"

namespace {

using ui::AppMessage;

// Payload whose live instances can be counted. The count is atomic because workers create payloads
// and the GUI thread frees them. It is shared by the whole process, so a test must leave it at 0,
// and a copy would unbalance it: the implicit copy constructor adds nothing while the destructor
// still subtracts.
struct Counted {
    static inline std::atomic<int> alive{0};
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
};

class TestWindow : public ui::Window {
public:
    using ui::Window::Window;
    std::vector<std::pair<uint32_t, int>> received; // id, payload value (-1 none)
    std::function<intptr_t(ui::Message&)> onMessage;
    std::function<void(uint32_t)> onTimer;
    std::function<void(ui::Dc&)> onPaint;
    // OnTimer counts a tick before it calls onTimer, so a callback that reads its own entry sees 1
    // on the first tick.
    std::map<uint32_t, int> ticks;
    std::vector<ui::MouseEvent> mice;
    std::vector<ui::KeyEvent> keys;
    bool consumeKeys = true;
    std::string throwIn; // the handler that throws, as the window base names it
    int commands = 0;

protected:
    // Called first in the hooks that use it, before they record anything, so a hook that throws
    // leaves no trace in ticks, mice, keys or commands. An empty throwIn matches no handler name.
    void MaybeThrow(const char* handler) const
    {
        if (throwIn == handler)
            throw std::out_of_range("position past the end");
    }
    intptr_t OnMessage(ui::Message& m) override
    {
        // The cast is unchecked: a payload sent to a TestWindow must be a Counted or absent. Raw
        // only looks, so the handler can still take the payload afterwards.
        const Counted* c = static_cast<const Counted*>(m.payload.Raw());
        // Recorded before onMessage runs, so a message whose handler throws still counts as
        // received.
        received.emplace_back(m.id, c ? c->value : -1);
        return onMessage ? onMessage(m) : 0;
    }
    void OnTimer(uint32_t id) override
    {
        MaybeThrow("timer");
        ++ticks[id];
        if (onTimer)
            onTimer(id);
    }
    void OnPaint(ui::Dc& dc, const ui::Rect&) override
    {
        MaybeThrow("paint");
        if (onPaint)
            onPaint(dc);
    }
    bool OnMouse(const ui::MouseEvent& e) override
    {
        MaybeThrow("mouse");
        // Moves are left out so that a pointer movement can't shift the entries that tests read by
        // index.
        if (e.kind != ui::MouseKind::Move)
            mice.push_back(e);
        return true;
    }
    bool OnKey(const ui::KeyEvent& e) override
    {
        MaybeThrow("key");
        // QTest::keyClick sends a press and a release; keeping presses alone gives one entry per
        // click.
        if (e.down)
            keys.push_back(e);
        return consumeKeys;
    }
    void OnCommand(uint32_t) override
    {
        MaybeThrow("command");
        ++commands;
    }
    bool OnClose() override
    {
        MaybeThrow("close");
        return true;
    }
    void hideEvent(QHideEvent* e) override
    {
        MaybeThrow("event");
        ui::Window::hideEvent(e);
    }
};

// Collects what the platform layer reports while it lives.
struct ErrorLines {
    std::vector<std::string> lines;
    ErrorLines()
    {
        ui::SetErrorSink([this](std::string_view text) { lines.emplace_back(text); });
    }
    // The sink captures this, so it must be cleared before lines is destroyed. Declare an
    // ErrorLines before the window it watches, so that it outlives the window.
    ~ErrorLines() { ui::SetErrorSink({}); }
};

TEST(Window, MessagesPostedFromThreadsArriveInOrderAndPayloadsAreFreed)
{
    TestWindow window;
    constexpr int kEach = 200;
    // Thread 0's payloads are taken by the handler, thread 1's are left to the message.
    std::vector<std::unique_ptr<Counted>> taken;
    window.onMessage = [&](ui::Message& m) -> intptr_t {
        if (m.id == AppMessage(1))
            taken.push_back(m.TakePayload<Counted>());
        EXPECT_EQ(m.TakePayload<std::string>(), nullptr); // a payload of another type stays
        return 0;
    };
    const ui::WindowRef ref = window.Ref();
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 2; ++t) {
        threads.emplace_back([ref, t] {
            for (int i = 0; i < kEach; ++i)
                ref.Post(AppMessage(1 + t), 0, std::make_unique<Counted>(i));
        });
    }
    // Joining before any event runs works because Post does not wait for the GUI thread; all 400
    // messages are queued by now.
    for (auto& th : threads)
        th.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received.size() == 2 * kEach; }, 5000));

    std::vector<int> seen[2];
    // Ids differ by thread, so the difference is 0 or 1 and picks the thread's list. Order is
    // promised only within one thread; the two may interleave freely.
    for (auto& [id, value] : window.received)
        seen[id - AppMessage(1)].push_back(value);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(s[size_t(i)], i);
    }
    EXPECT_EQ(taken.size(), size_t(kEach));
    EXPECT_EQ(Counted::alive, kEach); // only the taken ones
    taken.clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Window, PayloadsOfUndeliveredMessagesAreFreedWithTheWindow)
{
    auto window = std::make_unique<TestWindow>();
    const ui::WindowRef ref = window->Ref();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ref.Post(AppMessage(2), 0, std::make_unique<Counted>(i)));
    EXPECT_EQ(Counted::alive, 3);
    window.reset();
    EXPECT_EQ(Counted::alive, 0);

    EXPECT_FALSE(ref.IsAlive());
    // A refused post must free its payload too, or the count below would be 1.
    EXPECT_FALSE(ref.Post(AppMessage(2), 0, std::make_unique<Counted>(9)));
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(ref.Send(AppMessage(2)), 0);
}

TEST(Window, SendRunsTheHandlerOnTheGuiThreadAndReturnsItsResult)
{
    TestWindow window;
    const std::thread::id gui = std::this_thread::get_id();
    window.onMessage = [&](ui::Message& m) -> intptr_t {
        EXPECT_EQ(std::this_thread::get_id(), gui);
        return intptr_t(m.wparam) + m.lparam;
    };
    EXPECT_EQ(window.Send(AppMessage(3), 1, 2), 3); // same thread: at once

    std::atomic<intptr_t> result{-1};
    // The worker blocks in Send until the GUI thread runs the handler, so events have to be pumped
    // before the join; joining first would leave both threads waiting. The handler's answer is 20
    // + 22 = 42, so -1 can stand for no answer yet.
    std::thread worker([ref = window.Ref(), &result] { result = ref.Send(AppMessage(3), 20, 22); });
    // The outcome is kept and asserted only after the join: a failed ASSERT returns at once, and
    // destroying a joinable std::thread ends the program.
    const bool done = QTest::qWaitFor([&] { return result != -1; }, 5000);
    worker.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(result, 42);
}

TEST(Window, SendFromAWorkerReturnsZeroWhenTheWindowDiesFirst)
{
    auto window = std::make_unique<TestWindow>();
    // The handler would answer 7, so a result of 0 proves that it never ran.
    window->onMessage = [](ui::Message&) -> intptr_t { return 7; };
    std::atomic<bool> sending{false};
    std::atomic<intptr_t> result{-1};
    std::thread worker([ref = window->Ref(), &sending, &result] {
        sending = true;
        result = ref.Send(AppMessage(4));
    });
    // The flag is set just before Send, so the window may die before the message is queued or
    // while the worker waits for the answer. Both must give 0.
    while (!sending)
        std::this_thread::yield();
    window.reset(); // no event runs in between: the send is either refused or freed unheard
    worker.join();
    EXPECT_EQ(result, 0);
}

TEST(Window, TimersAreNamedByIdAndCanBeReplacedAndKilled)
{
    TestWindow window;
    EXPECT_FALSE(window.KillTimer(5));
    ASSERT_TRUE(window.SetTimer(5, 1));
    ASSERT_TRUE(window.SetTimer(6, 1));
    ASSERT_TRUE(window.SetTimer(6, 1)); // replaces: still one timer 6
    window.onTimer = [&](uint32_t id) {
        if (id == 6)
            window.KillTimer(6);
    };
    // Timer 6 kills itself on its first tick. Waiting for five ticks of timer 5 gives a second
    // timer 6, had the repeated SetTimer added one, time to show up as a count of 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ticks[5] >= 5; }, 5000));
    EXPECT_EQ(window.ticks[6], 1);
    EXPECT_FALSE(window.HasTimer(6));
    EXPECT_TRUE(window.KillTimer(5));
}

TEST(Window, ModalLoopKeepsTimersAndPostedMessagesRunning)
{
    TestWindow owner;
    TestWindow dialog(nullptr, ui::WindowKind::Dialog);
    std::thread poster;
    // Owner's timer ticks inside the dialog's loop; its third tick makes a worker post to the
    // dialog, whose handler ends the loop.
    owner.onTimer = [&](uint32_t) {
        // Equality, not at least 3, so the worker is started once; assigning to a std::thread that
        // is still joinable would end the program.
        if (owner.ticks[1] == 3) {
            poster = std::thread([ref = dialog.Ref()] { ref.Post(AppMessage(9), 42); });
        }
    };
    dialog.onMessage = [&](ui::Message& m) -> intptr_t {
        dialog.EndModal(int(m.wparam));
        return 0;
    };
    dialog.SetTimer(2, 5000); // safety net: ends the loop if nothing else does
    // -2 differs from the 42 that is expected and from the -1 of a closed dialog, so a timeout can
    // be told apart in the result.
    dialog.onTimer = [&](uint32_t) { dialog.EndModal(-2); };
    owner.SetTimer(1, 1);
    const int result = dialog.RunModal();
    // If the safety net ended the loop, the poster may never have been started, and joining it
    // then would throw.
    if (poster.joinable())
        poster.join();
    EXPECT_EQ(result, 42);
    EXPECT_GE(owner.ticks[1], 3);
    EXPECT_FALSE(dialog.InModal());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Window, ClosingAModalWindowEndsItsLoopAndOnCloseCanRefuse)
{
    class Refusing : public TestWindow {
    public:
        bool allow = false;

    protected:
        bool OnClose() override { return allow; }
    } dialog;
    dialog.SetTimer(1, 1);
    dialog.onTimer = [&](uint32_t) {
        // Tick 1 asks to close while allow is false, and the loop must run on. Tick 3 allows it,
        // and RunModal returns -1, the result of a loop ended by closing rather than by EndModal.
        // Reaching three ticks shows that the first Close was refused.
        if (dialog.ticks[1] == 1)
            dialog.Close(); // refused: still modal
        if (dialog.ticks[1] == 3) {
            dialog.allow = true;
            dialog.Close();
        }
    };
    EXPECT_EQ(dialog.RunModal(), -1);
    EXPECT_GE(dialog.ticks[1], 3);
}

TEST(Window, AModalDialogTakenAlongByItsOwnerEndsItsLoopEmpty)
{
    auto owner = std::make_unique<TestWindow>();
    owner->show();
    ui::ModalDialog<TestWindow> dialog(owner.get(), ui::WindowKind::Dialog);
    // A zero timer fires only when events run, which is inside Run. Destroying the owner there
    // destroys its child dialog in the middle of the loop; Run must notice, return nullopt and
    // leave the holder empty, so that a second Run returns nullopt as well.
    QTimer::singleShot(0, [&] { owner.reset(); });
    EXPECT_EQ(dialog.Run(), std::nullopt);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(dialog.Run(), std::nullopt);

    ui::ModalDialog<TestWindow> kept(nullptr, ui::WindowKind::Dialog);
    QTimer::singleShot(0, [&] { kept->EndModal(7); });
    EXPECT_EQ(kept.Run(), 7);
    EXPECT_TRUE(kept);
}

TEST(Window, PaintAndClientDcReachTheScreen)
{
    TestWindow window;
    window.SetClientSize(ui::Size{100, 60});
    ui::Bitmap sprite(4, 4, ui::Rgb(255, 0, 255));
    sprite.SetPixel(1, 1, ui::Rgb(0, 255, 0));
    window.onPaint = [&](ui::Dc& dc) {
        dc.FillRect(ui::Rect{0, 0, 50, 60}, ui::Rgb(255, 0, 0));
        dc.TransparentBlt(10, 10, 4, 4, sprite, 0, 0, ui::Rgb(255, 0, 255));
    };
    window.Show();
    {
        ui::Dc dc = window.ClientDc();
        dc.FillRect(ui::Rect{50, 0, 100, 60}, ui::Rgb(0, 0, 255));
    }
    const ui::Bitmap shot = window.Grab();
    EXPECT_EQ(shot.Pixel(5, 5), ui::Rgb(255, 0, 0));
    EXPECT_EQ(shot.Pixel(80, 30), ui::Rgb(0, 0, 255));
    // The sprite lands at (10, 10), so window pixel (11, 11) is sprite pixel (1, 1), the green
    // one, while (10, 10) is sprite pixel (0, 0), which has the key colour and is skipped.
    EXPECT_EQ(shot.Pixel(11, 11), ui::Rgb(0, 255, 0));
    EXPECT_EQ(shot.Pixel(10, 10), ui::Rgb(255, 0, 0)); // key colour left the fill alone
}

// Threads of Qt's pools that exist now (they linger for a while after a job).
int PooledThreads()
{
    int n = 0;
    // Linux lists one directory per thread of the process here, with the thread's name in its comm
    // file. A thread that ends between the listing and the open is simply not counted.
    for (const QFileInfo& task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        // Linux keeps at most 15 characters of a thread name, which this prefix fills exactly;
        // comm adds a newline, hence startsWith and not a comparison.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)"))
            ++n;
    }
    return n;
}

TEST(Window, ARepaintOfSeveralAreasCopiesTheClientDcOnThisThreadAlone)
{
    TestWindow window;
    window.SetClientSize(ui::Size{400, 400});
    // A canvas's picture blitted off its origin, over the client DC's blue.
    ui::Bitmap picture(300, 300, ui::Rgb(255, 255, 255));
    picture.SetPixel(0, 0, ui::Rgb(255, 0, 0));
    picture.SetPixel(299, 299, ui::Rgb(0, 255, 0));
    bool drawPicture = false;
    window.onPaint = [&](ui::Dc& dc) {
        if (drawPicture)
            dc.BitBlt(50, 50, 300, 300, picture, 0, 0);
    };
    window.Show();
    {
        ui::Dc dc = window.ClientDc();
        dc.FillRect(ui::Rect{0, 0, 400, 400}, ui::Rgb(0, 0, 255));
    }
    // Paints left over from Show are handled first, so that the count below is taken just before
    // the two explicit repaints.
    QCoreApplication::processEvents();
    const int before = PooledThreads();
    // Two overlapping areas, as a table repaints a seat and the pot: a clip of many spans.
    const QRegion areas = QRegion(0, 0, 200, 300) + QRegion(100, 100, 300, 300);
    // The first repaint copies the client DC's blue alone, the second also blits the picture over
    // it. Both go through the same two-part clip.
    window.repaint(areas);
    drawPicture = true;
    window.repaint(areas);
    // Counted before Grab, which paints the window again. Pool threads linger, so one started by
    // either repaint would still be seen here.
    EXPECT_EQ(PooledThreads(), before);
    const ui::Bitmap shot = window.Grab();
    EXPECT_EQ(shot.Pixel(10, 10), ui::Rgb(0, 0, 255));
    EXPECT_EQ(shot.Pixel(390, 390), ui::Rgb(0, 0, 255));
    EXPECT_EQ(shot.Pixel(50, 50), ui::Rgb(255, 0, 0));
    // The picture covers 50 to 349 in both directions, so this is its last pixel, (299, 299).
    EXPECT_EQ(shot.Pixel(349, 349), ui::Rgb(0, 255, 0));
    EXPECT_EQ(shot.Pixel(200, 200), ui::Rgb(255, 255, 255));
}

TEST(Window, MouseAndKeyHooksSeeInputFirst)
{
    TestWindow window;
    window.SetClientSize(ui::Size{200, 100});
    auto* edit = new QLineEdit(&window);
    // The child starts at x 100, so the click at (12, 34) misses it and goes to the window itself.
    edit->setGeometry(100, 10, 90, 20);
    window.Show();

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
    ASSERT_EQ(window.mice.size(), 2u);
    EXPECT_EQ(window.mice[0].kind, ui::MouseKind::LeftDown);
    EXPECT_EQ(window.mice[0].pos, (ui::Point{12, 34}));
    EXPECT_EQ(window.mice[1].kind, ui::MouseKind::LeftUp);

    // With key preview, keys typed into a child reach the window once, before the child.
    window.SetKeyPreview(true);
    QTest::keyClick(edit, Qt::Key_F5);
    // F5 was consumed by the window. From here OnKey returns false, so A and B are recorded and
    // then passed on to the edit, whose text becomes "ab".
    window.consumeKeys = false;
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_B);
    ASSERT_EQ(window.keys.size(), 3u);
    EXPECT_EQ(window.keys[0].key, ui::kKeyF1 + 4);
    EXPECT_EQ(window.keys[1].key, ui::kKeyA);
    EXPECT_EQ(window.keys[1].text, "a");
    EXPECT_EQ(edit->text(), QString("ab"));
}

TEST(Window, TopmostKeepsTheWindowShownAndUserDataIsKept)
{
    TestWindow window;
    window.Show();
    // A QPointer turns null when its object is destroyed, so the later check catches a native
    // window that was lost as well as one that was replaced.
    const QPointer<QWindow> native = window.windowHandle();
    window.SetTopmost(true);
    EXPECT_TRUE(window.IsTopmost());
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // QWidget::setWindowFlags hides a widget when it changes the flags; a topmost change must not
    // leave the window hidden.
    EXPECT_TRUE(window.IsShown());
    window.SetTopmost(false);
    EXPECT_FALSE(window.IsTopmost());
    EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.IsShown());
    // Brought forward, the window is still the one the desktop knows.
    EXPECT_TRUE(native && native == window.windowHandle());
    window.Flash(true);
    EXPECT_TRUE(window.IsFlashing());
    window.SetUserData(0x3ADE68B1);
    EXPECT_EQ(window.UserData(), 0x3ADE68B1);
    // Byte 0x80 on its own is not valid UTF-8, so this checks that a title comes back byte for
    // byte.
    window.SetTitle("Table \x80 1");
    EXPECT_EQ(window.Title(), "Table \x80 1");
}

TEST(Window, AHandlerThatThrowsLosesOnlyItsOwnMessage)
{
    ErrorLines errors;
    TestWindow window;
    window.onMessage = [](ui::Message& m) -> intptr_t {
        if (m.wparam == 1)
            throw std::out_of_range("position past the end");
        if (m.wparam == 2)
            throw 42; // not even a std::exception
        return 5;
    };
    ASSERT_TRUE(window.Post(AppMessage(7), 1, std::make_unique<Counted>(1)));
    ASSERT_TRUE(window.Post(AppMessage(7), 2));
    ASSERT_TRUE(window.Post(AppMessage(8), 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received.size() == 3; }, 5000));
    EXPECT_EQ(window.received.back(), std::make_pair(AppMessage(8), -1));
    EXPECT_EQ(Counted::alive, 0); // the dropped message's payload went with it
    // A throwing handler makes Send return 0. This call also adds the third error line, after
    // those of the two throwing posts.
    EXPECT_EQ(window.Send(AppMessage(7), 1), 0);
    EXPECT_EQ(window.Send(AppMessage(7), 3), 5);

    const std::string id = std::to_string(AppMessage(7));
    ASSERT_EQ(errors.lines.size(), 3u);
    EXPECT_EQ(errors.lines[0],
              "(anonymous namespace)::TestWindow: message " + id + " threw: position past the end; dropped");
    EXPECT_EQ(errors.lines[1],
              "(anonymous namespace)::TestWindow: message " + id + " threw: unknown exception; dropped");
}

TEST(Window, EveryHookDropsWhatItThrowsAndTheWindowGoesOn)
{
    // The name serves twice: as throwIn it picks the hook that throws, and it must appear in the
    // report. The function next to it is what makes that hook run.
    const std::pair<const char*, std::function<void(TestWindow&)>> cases[] = {
        {"timer", [](TestWindow& w) { w.SetTimer(3, 1); }},
        {"paint", [](TestWindow& w) { w.Grab(); }},
        {"mouse", [](TestWindow& w) { QTest::mouseClick(&w, Qt::LeftButton); }},
        {"key", [](TestWindow& w) { QTest::keyClick(&w, Qt::Key_A); }},
        {"command", [](TestWindow& w) { w.Command(12); }},
        {"close", [](TestWindow& w) { w.Close(); }},
        {"event", [](TestWindow& w) { w.hide(); }}, // a Qt handler the window overrides
    };
    for (const auto& [handler, trigger] : cases) {
        ErrorLines errors;
        TestWindow window;
        window.resize(40, 30);
        window.show();
        // Set only after show(), so that calls made directly by the set-up cannot throw.
        window.throwIn = handler;
        trigger(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.lines.empty(); }, 5000)) << handler;
        // Only the first line is checked, since a case can report more than once: the timer goes
        // on throwing every millisecond until throwIn is cleared.
        EXPECT_NE(errors.lines[0].find(std::string(": ") + handler), std::string::npos) << errors.lines[0];
        EXPECT_TRUE(window.mice.empty() && window.keys.empty() && window.commands == 0) << handler;
        window.throwIn.clear();
        window.KillTimer(3);
        ASSERT_TRUE(window.Post(AppMessage(9)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.received.empty(); }, 5000)) << handler;
        // A throw in OnClose counts as a refusal, so the window stays open.
        if (std::string(handler) == "close") {
            EXPECT_TRUE(window.isVisible());
        }
    }
}

} // namespace

TEST(Window, CentreOverPutsTheWindowOverItsOwnerAndKeepsItOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ui::Window owner(nullptr, ui::WindowKind::TopLevel);
    owner.MoveTo(ui::Rect::FromXywh(area.left() + 40, area.top() + 30, 400, 300));
    owner.show();
    ui::Window dialog(&owner, ui::WindowKind::Dialog);
    dialog.SetClientSize({200, 100});
    ui::CentreOver(dialog, &owner);
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);

    // An owner at the screen's edge: the window is moved in, not past it.
    owner.move(area.left(), area.top());
    // The dialog is now larger than its 400 by 300 owner. Centred over an owner in the corner it
    // would start about 50 pixels left of and above the usable area, so it is pushed back to the
    // area's top left.
    dialog.SetClientSize({500, 400});
    ui::CentreOver(dialog, &owner);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), area.topLeft());

    // No owner on show: the screen's middle.
    owner.hide();
    dialog.SetClientSize({200, 100});
    ui::CentreOver(dialog, &owner);
    EXPECT_LE((dialog.frameGeometry().center() - area.center()).manhattanLength(), 2);
}

TEST(Window, CentreOnScreenCentresOverTheNamedOwnerWhileThereIsOne)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ui::Window owner(nullptr, ui::WindowKind::TopLevel);
    owner.MoveTo(ui::Rect::FromXywh(area.left() + 40, area.top() + 30, 400, 300));
    owner.show();
    ui::Window dialog(nullptr, ui::WindowKind::Dialog);
    dialog.SetClientSize({200, 100});

    // The dialog has no parent, so this function alone names the owner. It is kept beyond this
    // call and refers to a local window, so it must be cleared before the test ends.
    ui::SetCentreOwner([&owner]() -> const ui::Window* { return &owner; });
    ui::CentreOnScreen(dialog);
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);

    // The owner gone: the screen's middle.
    ui::SetCentreOwner({});
    ui::CentreOnScreen(dialog);
    EXPECT_LE((dialog.frameGeometry().center() - area.center()).manhattanLength(), 2);
}
