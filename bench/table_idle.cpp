// What a table costs while it waits for the player: a tourney table (no news strip) with the
// player seated, his query shown and his clock running, nothing animating, for 10 seconds (or
// the seconds given as the first argument). The timer events of the window and its children
// are counted and the process's CPU time read, beside a baseline window that redraws a
// table-sized canvas from an always-on 30 ms timer, as a table whose picture timer never
// stopped would. A ring table with its news strip scrolling is reported beside them.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

#include "gfx/image_set.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "platform/sys/folders.h"
#include "shell/community_tools.h"
#include "shell/table_settings.h"
#include "table/dialog_table.h"
#include "table/table_factory.h"

namespace {

class DropSink final : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage>) override { return true; }
};

class IdleHost final : public TableHost {
public:
    bool IsLoggedIn() const override { return true; }
    bool IsCashierAvailable() const override { return true; }
    TString ScreenName() const override { return "hero"; }
    TString CageId() const override { return TString(); }
    TString InfoPage() const override { return TString(); }
    TString SkinCode() const override { return "ZKT"; }
    MessageSink& GameLink() override { return m_sink; }
    void PostToFrame(uint32_t, uintptr_t, intptr_t) override {}
    void PostServerMessage(std::unique_ptr<CQZMessage>) override {}
    void PlayGameSound(std::string_view, bool) override {}
    bool GetSettingBool(const char*) const override { return true; }
    TString GetSettingText(const char*) const override { return "1"; }
    void SetSettingInt(const char*, int32_t) override {}
    void AnswerSent(const TableView*) override {}
    void PostWaitingListRequest(const TString&) override {}
    CommunityTools& Tools() override { return m_tools; }
    LobbyView* Lobby() override { return nullptr; }
    std::vector<std::string> News() const override { return {"Welcome to the tables", "Good luck!"}; }
    ui::Size ScreenSize() const override { return {1280, 1024}; }
    std::recursive_mutex& HandHistoryLock() override { return m_lock; }
    std::string HandHistoryTime() override { return "2026/12/12 17:00:00"; }
    bool HandHistoryPath(std::string&) override { return false; }
    bool OpenAddress(const TString&) override { return false; }

private:
    DropSink m_sink;
    BasicCommunityTools m_tools;
    std::recursive_mutex m_lock;
};

// Timer events whose receiver is the window or lies inside it.
class TimerCounter : public QObject {
public:
    explicit TimerCounter(const QObject* window) : m_window(window) {}
    long count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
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

// Runs the event loop for the seconds given, counting the window's timer events.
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

std::unique_ptr<CQZMessage> Description(const char* type, const char* name)
{
    auto m = std::make_unique<CQZMessage>(6, name);
    const std::pair<const char*, const char*> fields[] = {{"N", name},   {"M", "9"},   {"ET", "HNL"}, {"S", "1/2"},
                                                          {"QZ", type},  {"NS", "20"}, {"XS", "200"}, {"NR", "20"},
                                                          {"XR", "200"}, {"RT", "0"},  {"VIP", "0"},  {"TRNID", "7"}};
    for (const auto& [k, v] : fields)
        m->Set(k, v);
    return m;
}

std::unique_ptr<CDialogTable> OpenTable(IdleHost& host, GfxImageSet& images, const char* type, const char* name)
{
    ZevozOettings settings;
    if (!ParseZevozOettings(*Description(type, name), settings))
        return nullptr;
    return CreateTableWindow(host, settings, false, &images);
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
    QApplication app(argc, argv);
    const double seconds = argc > 1 && std::atof(argv[1]) > 0 ? std::atof(argv[1]) : 10.0;
    platform::SetProgramFolder(FP_SKIN_DIR);
    GfxImageSet images;
    std::string error;
    if (images.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount) != 0) {
        std::fprintf(stderr, "table_idle: the skin did not load: %s\n", error.c_str());
        return 1;
    }
    SharedFonts::Create();
    IdleHost host;

    Measure waiting;
    {
        auto table = OpenTable(host, images, "MULTITOURNEY", "Idle Tourney");
        if (!table) {
            std::fprintf(stderr, "table_idle: no table window\n");
            return 1;
        }
        CQZMessage seated(55, "Idle Tourney");
        seated.Set("X", "2");
        table->OnTableMessage(seated);
        CQZMessage query(4, "Idle Tourney");
        for (const auto& [k, v] :
             {std::pair{"Q", "1"}, {"T", "ACTION"}, {"IT", "1"}, {"a", "Fold"}, {"b", "Check"}, {"c", "Bet 1.00"}})
            query.Set(k, v);
        table->OnTableMessage(query);
        // What the query drew reaches the screen first; then nothing moves.
        Spin(0.5);
        waiting = Run(table.get(), seconds);
    }
    Measure ticker;
    {
        auto ring = OpenTable(host, images, "PLAY", "Idle Ring");
        ticker = Run(ring.get(), seconds);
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
    Report("tourney table waiting for player", waiting, seconds, baseline.cpu);
    Report("ring table, news strip scrolling", ticker, seconds, baseline.cpu);
    return 0;
}
