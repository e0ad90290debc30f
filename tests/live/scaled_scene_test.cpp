// The client on a screen of ratio 2 (a 4K screen at 200%): the log-in, the lobby and a table of
// each kind shot at the screen's own pixels, the skin's pictures drawn at 2x rather than 1x
// scaled up. The program runs with QT_SCALE_FACTOR=2 on an offscreen screen twice the usual
// size (its CTest environment and the platform set below).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "shell/login_dialog.h"
#include "table/dialog_table.h"
#include "tests/live/live_scene.h"
#include "tests/live/table_drawn.h"

namespace live {
namespace {

// Before the application is made: one variable reaches the program through CTest (its list
// of several would be split), the screen comes from here.
[[maybe_unused]] const bool g_screen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FP_SOURCE_DIR "/tests/live/screen-2560x1600.json");
    return true;
}();

// The screen's ratio: 2 here. Run at 1 (QT_SCALE_FACTOR=1 on a 1280x800 screen) the scene fails
// its ratio checks but still prints the same figures of the 1x shots, to set beside these.
int Ratio()
{
    return int(QGuiApplication::primaryScreen()->devicePixelRatio());
}

// The shot at the screen's pixels: twice the window's size each way.
QImage Grab(QWidget& window)
{
    const QPixmap shot = window.grab();
    EXPECT_EQ(shot.devicePixelRatio(), 2.0) << window.windowTitle().toStdString();
    EXPECT_EQ(shot.size(), window.size() * 2) << window.windowTitle().toStdString();
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

QRect Device(const ui::Rect& r)
{
    const int d = Ratio();
    return QRect(r.left * d, r.top * d, r.Width() * d, r.Height() * d);
}

// The share of units whose four device pixels are not all alike: none where a 1x picture was
// doubled, many along the edges of one drawn at 2x.
double MixedUnits(const QImage& shot, const QRect& area)
{
    int mixed = 0, units = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb a = shot.pixel(x, y);
            ++units;
            mixed += a != shot.pixel(x + 1, y) || a != shot.pixel(x, y + 1) || a != shot.pixel(x + 1, y + 1);
        }
    return units ? double(mixed) / units : 0;
}

// Of the pixels that are not the ground (the lighter or darker end, whichever covers more), the
// share that lies between ground and ink: a sharp edge is one device pixel wide, so the share
// halves when the same shape has twice the pixels each way and stays when it is scaled up.
double IntermediateShare(const QImage& shot, const QRect& area)
{
    std::vector<int> lum;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lum.push_back(qGray(shot.pixel(x, y)));
    if (lum.size() < 16)
        return -1;
    std::vector<int> sorted = lum;
    std::sort(sorted.begin(), sorted.end());
    const int lo = sorted[sorted.size() / 20], hi = sorted[sorted.size() * 19 / 20];
    const int band = (hi - lo) / 5;
    if (hi - lo < 60)
        return -1;
    int light = 0, dark = 0, between = 0;
    for (int l : lum) {
        if (l >= hi - band)
            ++light;
        else if (l <= lo + band)
            ++dark;
        else
            ++between;
    }
    const int ink = light >= dark ? dark : light;
    return double(between) / std::max(1, between + ink);
}

// The corner index of a card drawn at this area: its top-left strip, inside its rim.
QRect CornerIndex(const ui::Rect& card)
{
    const int w = std::max(6, int(card.Width() * 0.36)), h = std::max(8, int(card.Height() * 0.4));
    return Device(ui::Rect{card.left + 2, card.top + 2, card.left + w, card.top + h});
}

void Report(const std::string& what, const QImage& shot, const QRect& area)
{
    std::printf("sharpness: %s at %d,%d %dx%d: intermediate share %.3f, mixed units %.3f\n", what.c_str(), area.x(),
                area.y(), area.width(), area.height(), IntermediateShare(shot, area), MixedUnits(shot, area));
}

struct Kind {
    const char* name;
    uint32_t id;
    const char* street; // the room's word for the street after which his turn is shot; "" the first
};
constexpr Kind kKinds[] = {
    {"holdem", 10001, "flop"}, {"omaha", 20002, "flop"}, {"stud", 50001, "fourth"}, {"badugi", 40001, ""}};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ScaledScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.turnTimeMs = 120000; // his turn waits at one table while the others are shot
        for (const Kind& kind : kKinds)
            setup.open.push_back("demo:" + std::to_string(kind.id));
        return setup;
    }
};

TEST_F(ScaledScene, LogInLobbyAndEachKindOfTableAtTheScreensPixels)
{
    EXPECT_EQ(Ratio(), 2) << "not a screen of ratio 2";
    StartClient();
    ui::Window& login = AwaitWindow("Login");
    TypeInto(Named(login, "screenName"), "demo");
    TypeInto(Named(login, "password"), "demo123");
    {
        const QImage shot = Grab(login);
        // The backdrop is the log-in picture's 2x form: its painted emblem and name have edges
        // finer than a unit.
        EXPECT_GT(MixedUnits(shot, shot.rect()), 0.05);
    }
    Shot(login, "scaled-login");
    const size_t from = RoomLineCount();
    Click(ById(login, CLoginDlg::kLoginButton));
    AwaitRoomLine("log-in: demo", from);
    AwaitWindowGone("Login");

    ui::Window& lobby = Lobby();
    {
        const QImage shot = Grab(lobby);
        // The header's art across the top: the room's emblem and its cards and chips.
        EXPECT_GT(MixedUnits(shot, QRect(0, 0, shot.width(), std::min(shot.height(), Ratio() * 110))), 0.05);
    }
    Shot(lobby, "scaled-lobby");

    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const TableRef table = RoomTable(kind.id);
        AwaitTable(table);
        // Shot at his turn, when nothing at the table moves until he acts.
        const std::string id = std::to_string(kind.id);
        bool dealt = *kind.street == 0;
        PlayUntil(
            table, "the demo's turn at " + table.name,
            [&](const std::string& line) {
                if (*kind.street && line.rfind("table " + id + " hand ", 0) == 0) {
                    if (EndsWith(line, " start"))
                        dealt = false;
                    else if (EndsWith(line, std::string(" ") + kind.street))
                        dealt = true;
                }
                return dealt && line == "query demo@" + id + " ACTION";
            },
            0, [&](const std::string& k) { CheckOrCall(table, k); });
        // His own cards dealt and drawn, every flight landed.
        const auto ownCards = [&]() -> std::vector<ui::Rect> {
            CDialogTable* window = FindTable(table);
            if (!window || window->OwnSeat() < 0 || !Drawn(*window) || window->Scene()->Events().Count() != 0)
                return {};
            return SeatCardAreas(*window, window->OwnSeat());
        };
        WaitFor("the demo's cards drawn at " + table.name, [&] { return !ownCards().empty(); });
        CDialogTable& window = *FindTable(table);
        const QImage shot = Grab(window);
        // The face-up card among his: the corner with the most white.
        QRect index;
        int whitest = -1;
        for (const ui::Rect& card : ownCards()) {
            const QRect corner = CornerIndex(card).intersected(shot.rect());
            int white = 0;
            for (int y = corner.top(); y <= corner.bottom(); ++y)
                for (int x = corner.left(); x <= corner.right(); ++x)
                    white += qGray(shot.pixel(x, y)) > 225;
            if (white > whitest)
                whitest = white, index = corner;
        }
        ASSERT_GT(whitest, 0) << "no face-up card of his on the window";
        // A card's corner index drawn at 2x: its glyph's edges split units.
        EXPECT_GT(MixedUnits(shot, index), 0.08) << "the card's index looks scaled up";
        Report(std::string(kind.name) + " card index", shot, index);
        Shot(window, std::string("scaled-table-") + kind.name);
    }
}

} // namespace
} // namespace live
