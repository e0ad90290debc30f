// What one step of a scrolling news strip costs by the way its pixels reach the screen, each
// beside the floor of an empty timer at the same pace, interleaved in rounds within one run.
// A table-sized window holds a strip along its foot; every 60 ms a text moves one pixel left
// over a textured backdrop:
//   repaint   the strip a child widget, the moved area repainted at once (Qt's widget repaint)
//   scroll    the strip a child widget, its area scrolled and the bared column repainted (the
//             backdrop moves with the text: not the same look, measured for comparison)
//   window    the strip its own native window, drawn into its own backing store and flushed
//             in the timer's wake-up, embedded through a window container
// Arguments: seconds per measure (default 5) and rounds (default 3). Runs on the platform
// given in QT_QPA_PLATFORM (offscreen when unset; xcb on a display shows the flush's cost), with
// window contents sent to the X server as the client sends them.
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/display_setup.h"

namespace {

constexpr int kPaceMs = 60;
const QSize kTable(791, 573);
const QRect kStrip(0, 553, 791, 20);

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The process's wake-ups so far: its threads' voluntary context switches.
long WakeUps()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A felt-like backdrop: every pixel differs from its neighbour, as a picture's do.
QImage Backdrop()
{
    QImage image(kStrip.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(0, 80 + (x * 7 + y * 13) % 30, 30 + (x * 3) % 20));
    return image;
}

QImage Text()
{
    QFont font("Verdana");
    font.setPixelSize(16);
    font.setBold(true);
    const QString text = "Welcome to the tables - the Sunday freeroll starts at 8 pm";
    const QSize size = QFontMetrics(font).size(0, text);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(255, 220, 0));
    p.drawText(QRect(QPoint(), size), Qt::AlignCenter, text);
    return image;
}

// The text's place on the strip, moving left a pixel a step and coming back in on the right.
struct Mover {
    int x = kStrip.width();
    QRect Area(const QImage& text) const { return QRect(x, 0, text.width(), kStrip.height()); }
    void Step(const QImage& text)
    {
        if (--x + text.width() < 0)
            x = kStrip.width();
    }
};

void DrawStrip(QPainter& p, const QRect& area, const QImage& backdrop, const QImage& text, int x)
{
    p.drawImage(area.topLeft(), backdrop, area);
    p.drawImage(x, 0, text);
}

class StripWidget : public QWidget {
public:
    StripWidget(QWidget* parent, const QImage& backdrop, const QImage& text, bool scroll)
        : QWidget(parent), m_backdrop(backdrop), m_text(text), m_scroll(scroll)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(kStrip);
        connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(kPaceMs);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        DrawStrip(p, event->rect(), m_backdrop, m_text, m_mover.x);
    }

private:
    void Step()
    {
        const QRect before = m_mover.Area(m_text);
        m_mover.Step(m_text);
        if (m_scroll && m_mover.x < before.x()) {
            scroll(-1, 0, before & rect());
            repaint(QRect(before.right(), 0, 1, height()) & rect());
        } else {
            repaint((before | m_mover.Area(m_text)) & rect());
        }
    }

    QImage m_backdrop;
    QImage m_text;
    bool m_scroll;
    Mover m_mover;
    QTimer m_timer{this};
};

// The strip as a native window of its own: drawn and flushed in the timer's wake-up, with no
// paint event and no widget repaint.
class StripWindow : public QWindow {
public:
    StripWindow(const QImage& backdrop, const QImage& text) : m_backdrop(backdrop), m_text(text), m_store(this)
    {
        setSurfaceType(QSurface::RasterSurface);
        connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(kPaceMs);
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed())
            Draw(QRect(QPoint(), size()));
    }
    void resizeEvent(QResizeEvent*) override { m_store.resize(size()); }

private:
    void Step()
    {
        const QRect before = m_mover.Area(m_text);
        m_mover.Step(m_text);
        Draw((before | m_mover.Area(m_text)) & QRect(QPoint(), size()));
    }
    void Draw(const QRect& area)
    {
        if (!isExposed() || area.isEmpty())
            return;
        m_store.beginPaint(area);
        {
            QPainter p(m_store.paintDevice());
            DrawStrip(p, area, m_backdrop, m_text, m_mover.x);
        }
        m_store.endPaint();
        m_store.flush(area);
    }

    QImage m_backdrop;
    QImage m_text;
    QBackingStore m_store;
    Mover m_mover;
    QTimer m_timer{this};
};

// A table-sized window with the path's strip; the floor has only an empty timer.
std::unique_ptr<QWidget> Make(const std::string& path, const QImage& backdrop, const QImage& text)
{
    auto table = std::make_unique<QWidget>();
    table->resize(kTable);
    if (path == "repaint" || path == "scroll") {
        new StripWidget(table.get(), backdrop, text, path == "scroll");
    } else if (path == "window") {
        QWidget* container = QWidget::createWindowContainer(new StripWindow(backdrop, text), table.get());
        container->setGeometry(kStrip);
    } else {
        auto* timer = new QTimer(table.get());
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, table.get(), [] {});
        timer->start(kPaceMs);
    }
    table->show();
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::UseRequestFlushes();
    QApplication app(argc, argv);
    const int seconds = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 5;
    const int rounds = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 3;
    const QImage backdrop = Backdrop();
    const QImage text = Text();
    const std::vector<std::string> paths{"floor", "repaint", "scroll", "window"};
    // Per path, its CPU seconds in each round.
    std::map<std::string, std::vector<double>> cpu;
    std::map<std::string, std::vector<long>> wakeUps;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& path : paths) {
            auto table = Make(path, backdrop, text);
            Spin(500); // shown and past its first steps
            const double before = ProcessCpuSeconds();
            const long woken = WakeUps();
            Spin(seconds * 1000);
            cpu[path].push_back(ProcessCpuSeconds() - before);
            wakeUps[path].push_back(WakeUps() - woken);
        }
    }
    // The least of the rounds: load on a shared machine only ever adds.
    const auto least = [&](const std::string& path) { return *std::min_element(cpu[path].begin(), cpu[path].end()); };
    std::printf("strip_paths on %s: %d s x %d rounds, least round\n", qPrintable(QGuiApplication::platformName()),
                seconds, rounds);
    for (const std::string& path : paths) {
        const auto& w = wakeUps[path];
        std::printf("%-8s %6.3f%% of a core  ratio to floor %5.2f  %6.1f wake-ups/s\n", path.c_str(),
                    100.0 * least(path) / seconds, least(path) / least("floor"),
                    double(*std::min_element(w.begin(), w.end())) / seconds);
    }
    return 0;
}
