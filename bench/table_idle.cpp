// What a table costs while it waits for the player: a tourney table (no news strip) with the
// player seated, his query shown and his clock running, nothing animating, for 10 seconds (or
// the seconds given as the first argument). The timer events of the window and its children
// are counted and the process's CPU time read, beside a baseline window that redraws a
// table-sized canvas from an always-on 30 ms timer, as a table whose picture timer never
// stopped would. A ring table with its news strip scrolling is reported beside them, measured
// once the strip has begun to move (it starts 5 s after the window) and counting the strips'
// shared clock, which lives outside the window. Beside them, the floor: a table-sized window
// whose only work is an empty 60 ms timer, what the strip's pace costs before it draws anything.
// The aim: the ring table at the default 60 ms pace costs at most 1.5 times that floor, both
// measured in this run (a fixed share of a core would measure the machine's wake-ups instead).
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

#include "bench/table_rig.h"
#include "games/common/register_game_windows.h"
#include "gfx/gfx_settings.h"
#include "gfx/ticker.h"
#include "platform/ui/display_setup.h"

namespace {

constexpr double kFloorAim = 1.5;

// Timer events whose receiver is the window or lies inside it; with no window, every timer
// event of the process.
class TimerCounter : public QObject {
public:
    explicit TimerCounter(const QObject* window) : m_window(window) {}
    long count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        if (!m_window) {
            ++count;
            return false;
        }
        for (const QObject* o = receiver; o; o = o->parent())
            if (o == m_window) {
                ++count;
                break;
            }
        return false;
    }

private:
    const QObject* m_window;
};

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Measure {
    double cpu = 0;
    long timers = 0;
};

// The event loop for the seconds given (a loop of its own: quitting the application's would
// close the tables, and a seated player's table asks first).
void Spin(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for the seconds given, counting the window's timer events (every timer
// event with no window).
Measure Run(const QObject* window, double seconds)
{
    TimerCounter counter(window);
    qApp->installEventFilter(&counter);
    const double before = ProcessCpuSeconds();
    Spin(seconds);
    Measure m{ProcessCpuSeconds() - before, counter.count};
    qApp->removeEventFilter(&counter);
    return m;
}

// The design's picture timer: the whole canvas composed and shown every 30 ms.
class BaselineCanvas : public QWidget {
public:
    explicit BaselineCanvas(QImage felt) : m_felt(std::move(felt)), m_scene(m_felt.size(), QImage::Format_RGB32)
    {
        setFixedSize(m_felt.size());
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QPainter p(&m_scene);
            p.drawImage(0, 0, m_felt);
            update();
        });
        m_timer.start(30);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_scene); }

private:
    QImage m_felt;
    QImage m_scene;
    QTimer m_timer{this};
};

std::unique_ptr<CDialogTable> OpenTable(bench::TableRig& rig, const char* type, const char* name,
                                        const char* seat = nullptr)
{
    return rig.Open(name,
                    {{"M", "9"},
                     {"ET", "HNL"},
                     {"S", "1/2"},
                     {"QZ", type},
                     {"NS", "20"},
                     {"XS", "200"},
                     {"NR", "20"},
                     {"XR", "200"},
                     {"RT", "0"},
                     {"VIP", "0"},
                     {"TRNID", "7"}},
                    seat);
}

bool StripsScrolling()
{
    const auto& all = CQZTicker::All();
    return !all.empty() && std::all_of(all.begin(), all.end(), [](const CQZTicker* t) { return t->IsScrolling(); });
}

void Report(const char* what, const Measure& m, double seconds, double baseline)
{
    std::printf("%-34s cpu %8.4f s  %5.2f%% of a core  %7.2f timer events/s  ratio to baseline %.4f\n", what, m.cpu,
                100.0 * m.cpu / seconds, double(m.timers) / seconds, baseline > 0 ? m.cpu / baseline : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::UseRequestFlushes(); // as the client: on a display, the flushes as it makes them
    QApplication app(argc, argv);
    RegisterGameWindows();
    const double seconds = argc > 1 && std::atof(argv[1]) > 0 ? std::atof(argv[1]) : 10.0;
    bench::TableRig rig({"Welcome to the tables", "Good luck!"});
    if (!rig.Load(FP_SKIN_DIR, "table_idle"))
        return 1;

    Measure waiting;
    {
        auto table = OpenTable(rig, "MULTITOURNEY", "Idle Tourney", "2");
        if (!table) {
            std::fprintf(stderr, "table_idle: no table window\n");
            return 1;
        }
        CQZMessage query(4, "Idle Tourney");
        for (const auto& [k, v] :
             {std::pair{"Q", "1"}, {"T", "ACTION"}, {"IT", "1"}, {"a", "Fold"}, {"b", "Check"}, {"c", "Bet 1.00"}})
            query.Set(k, v);
        table->OnTableMessage(query);
        // What the query drew reaches the screen first; then nothing moves.
        Spin(0.5);
        waiting = Run(table.get(), seconds);
    }
    // The client's default pace ("Ticker Speed" 1, Min: a pixel each 60 ms), then Avg (30 ms).
    SetGfxSettingInt("Ticker Speed", 1);
    Measure ticker;
    Measure tickerAvg;
    {
        auto ring = OpenTable(rig, "PLAY", "Idle Ring");
        if (!ring) {
            std::fprintf(stderr, "table_idle: no ring table window\n");
            return 1;
        }
        // Until the strip moves, with a bound.
        for (int i = 0; i < 100 && !StripsScrolling(); ++i)
            Spin(0.1);
        if (!StripsScrolling()) {
            std::fprintf(stderr, "table_idle: the ring table's news strip never started\n");
            return 1;
        }
        // Past the first steps, so the measure sees the strip moving and pausing as it will.
        Spin(0.5);
        ticker = Run(nullptr, seconds);
        SetTickerSpeed(2, 30);
        Spin(0.5);
        tickerAvg = Run(nullptr, seconds);
    }
    Measure floor;
    {
        QWidget window;
        window.resize(791, 573);
        window.show();
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer); // as the strips' clock
        QObject::connect(&timer, &QTimer::timeout, &window, [] {});
        timer.start(60);
        Spin(0.5);
        floor = Run(nullptr, seconds);
    }
    Measure baseline;
    {
        QImage felt(791, 573, QImage::Format_RGB32);
        felt.fill(QColor(0, 90, 30));
        BaselineCanvas canvas(felt);
        canvas.show();
        baseline = Run(&canvas, seconds);
    }
    std::printf("table_idle: %.0f s each\n", seconds);
    Report("baseline: 30 ms canvas redraw", baseline, seconds, baseline.cpu);
    Report("floor: empty 60 ms timer", floor, seconds, baseline.cpu);
    Report("tourney table waiting for player", waiting, seconds, baseline.cpu);
    Report("ring table, news strip at 60 ms", ticker, seconds, baseline.cpu);
    Report("ring table, news strip at 30 ms", tickerAvg, seconds, baseline.cpu);
    const double toFloor = floor.cpu > 0 ? ticker.cpu / floor.cpu : 0.0;
    std::printf("ring table at 60 ms / floor: empty 60 ms timer = %.2f (aim <= %.1f)%s\n", toFloor, kFloorAim,
                toFloor > 0 && toFloor <= kFloorAim ? "" : "  MISSED");
    return 0;
}
