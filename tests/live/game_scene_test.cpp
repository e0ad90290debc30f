// Each game played with the demo seated: his turn after a given street shot with its buttons,
// then on to a showdown, shot with the hands shown.
#include <string>

#include <algorithm>
#include <array>
#include <utility>

#include "games/badugi/badugi_layout.h"
#include "games/badugi/badugi_table_dlg.h"
#include "games/holdem/holdem_table_dlg.h"
#include "gfx/canvas.h"
#include "gfx/label.h"
#include "shell/settings.h"
#include "table/dialog_table.h"
#include "table/model/seat_model.h"
#include "tests/live/live_scene.h"
#include "tests/live/table_drawn.h"

namespace live {
namespace {

// The table menu's "Show avatars at the table".
constexpr uint32_t kAvatarsCommand = 0x8040;

struct Game {
    const char* name;
    uint32_t id;
    // The room's word for the street after which the turn is shot; Badugi's after its second
    // draw, as its first draw's end is shot already.
    const char* street;
    const char* turnShot;
    const char* showdownShot;
    bool draws = false; // the first draw picks cards 2 and 4 and is shot before and after
};

void PrintTo(const Game& game, std::ostream* out)
{
    *out << game.name;
}

// Drawn, and every animation over (a flight caught between two frames leaves a card or a
// stack in mid-air on the shot). A game that keeps the shown cards up while the pots wait
// (Badugi) is shot during that wait: its timed step is still to come.
bool Settled(CDialogTable& table, bool cardsKeptUp)
{
    return Drawn(table) && (cardsKeptUp || table.Scene()->Events().Count() == 0);
}

class GameScene : public Scene, public ::testing::WithParamInterface<Game> {
protected:
    // The demo's draw: the first time cards 2 and 4 are picked on the canvas and the table shot
    // before and after; later he stands pat. The regions are the layout table's.
    void Draw(const TableRef& table, bool& drawn)
    {
        const auto middle = [](const badugi::Box& box) {
            return std::pair{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        };
        // The draw query reached the window: the Draw button armed and, for the first draw, the
        // cards to be picked selectable. Known cards alone come before the query does.
        CBadugiTableDlg* window = nullptr;
        WaitFor("the draw query shown with its cards selectable at table " + table.name, [&] {
            window = dynamic_cast<CBadugiTableDlg*>(FindTable(table));
            const DrawControls* controls = window ? window->Controls() : nullptr;
            return controls && controls->Armed() && controls->RegionEnabled(badugi::kHandCards) &&
                   (drawn || (controls->RegionEnabled(1) && controls->RegionEnabled(3)));
        });
        const size_t from = RoomLineCount();
        if (!drawn) {
            for (size_t card : {size_t(1), size_t(3)}) {
                const auto [x, y] = middle(badugi::kCardRegions[card]);
                ClickLayoutPoint(*window, x, y);
            }
            ASSERT_TRUE(window->Model()->Selected(1) && window->Model()->Selected(3)) << "the picks did not take";
            WaitFor("the picks drawn at table " + table.name, [&] {
                CBadugiTableDlg* w = dynamic_cast<CBadugiTableDlg*>(FindTable(table));
                const GfxLabel* label = w && w->Controls() ? w->Controls()->ButtonLabel() : nullptr;
                return label && ToStd(label->Text()) == "Draw\n2" && Drawn(*w);
            });
            Shot(*window, "table-badugi-draw");
        }
        const std::array<int32_t, 7> before = window->Seats()->Seat(window->OwnSeat())->cards;
        const auto [x, y] = middle(badugi::kDrawRegion);
        ClickLayoutPoint(*window, x, y);
        const std::string answer = "answer demo@" + std::to_string(table.id);
        AwaitRoomLine(answer, from);
        if (!drawn) {
            drawn = true;
            ASSERT_NE(-1, Room().FindLine("cards 1,3", from)) << "the draw did not replace cards 2 and 4";
            WaitFor("the new cards drawn at table " + table.name, [&] {
                auto* w = dynamic_cast<CBadugiTableDlg*>(FindTable(table));
                return w && w->Seats()->Seat(w->OwnSeat())->cards != before && w->CardSprites()->OwnCardShown(1) &&
                       w->CardSprites()->OwnCardShown(3) && Drawn(*w);
            });
            Shot(*FindTable(table), "table-badugi-after-draw");
        }
    }

    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(GetParam().id)};
        return setup;
    }
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Someone else's hidden cards are face up: the showdown has reached the window.
bool OthersShown(CDialogTable& table)
{
    const CTable* seats = table.Seats();
    if (!seats)
        return false;
    for (int32_t s = 0; s < seats->SeatCount(); ++s) {
        const ZevozOeat* seat = seats->Seat(s);
        if (s != table.OwnSeat() && seat && seat->cards[0] >= 0 && seat->cards[0] <= 51)
            return true;
    }
    return false;
}

// The seats whose turn glow shows around their plate, as "seat N" each.
std::string TurnGlows(CDialogTable& table)
{
    std::string glowing;
    for (int32_t s = 0; table.Seats() && s < table.Seats()->SeatCount(); ++s)
        if (const GfxLayerStack* glow = table.Seats()->Seat(s)->turnImage[0];
            glow && glow->IsVisible() && glow->LayerImage(0) != kNoImage)
            glowing += (glowing.empty() ? "seat " : ", seat ") + std::to_string(s);
    return glowing;
}

TEST_P(GameScene, PlayedToShowdown)
{
    const Game& game = GetParam();
    const std::string id = std::to_string(game.id);
    const TableRef table = RoomTable(game.id);
    StartClient();
    LogIn();
    AwaitTable(table);
    bool drawn = false;
    const auto checkOrCall = [&](const std::string& kind) {
        if (kind.rfind("DRAW", 0) == 0)
            Draw(table, drawn);
        else
            CheckOrCall(table, kind);
    };

    // His turn once the street is dealt (a new hand forgets it).
    bool dealt = false;
    const size_t turn = PlayUntil(
        table, std::string("the demo's turn after the ") + game.street,
        [&](const std::string& line) {
            if (line.rfind("table " + id + " hand ", 0) == 0) {
                if (EndsWith(line, " start"))
                    dealt = false;
                else if (EndsWith(line, std::string(" ") + game.street))
                    dealt = true;
            }
            return dealt && line == "query demo@" + id + " ACTION";
        },
        0, checkOrCall);
    QWidget& call = ActionButton(table, 1);
    // His turn as the table shows it: no other seat's plate glows as if it were theirs. Badugi
    // keeps a glow round his own plate; the other games ring his cards once.
    std::string glowing;
    WaitFor(
        std::string(game.draws ? "the turn's glow around the demo's plate alone" : "no turn's glow") + " at " +
            table.name,
        [&] {
            CDialogTable* window = FindTable(table);
            glowing = window ? TurnGlows(*window) : "";
            return window && glowing == (game.draws ? "seat " + std::to_string(window->OwnSeat()) : "") &&
                   Drawn(*window);
        },
        kBoundMs, [&] { return glowing.empty() ? std::string("no glow") : "a glow at " + glowing; });
    Shot(*FindTable(table), game.turnShot);
    // This hand goes to its showdown, whose cards the window shows until the next hand starts:
    // the room's pause before that hand, not the scene's bound, would limit how long the
    // window has to draw them.
    Room().HoldNewHands();
    Click(call);

    const size_t showdown = PlayUntil(
        table, "a showdown",
        [&](const std::string& line) {
            return line.rfind("table " + id + " hand ", 0) == 0 && EndsWith(line, " showdown");
        },
        turn + 1, checkOrCall);
    (void)showdown;
    // Known to the window is not yet drawn: the cards' flights end first.
    WaitFor("the others' cards shown and drawn at table " + table.name, [&] {
        CDialogTable* window = FindTable(table);
        return window && OthersShown(*window) && Settled(*window, game.draws);
    });
    Shot(*FindTable(table), game.showdownShot);
    // He played to the showdown: his plate never claims a fold, a losing hand mucked reads "Muck".
    if (CDialogTable* shown = FindTable(table)) {
        const GfxLabel* status = shown->Seats()->Seat(shown->OwnSeat())->statusLabel;
        EXPECT_FALSE(status && status->IsVisible() && ToStd(status->Text()) == "Fold")
            << "the player's plate reads \"Fold\" at the showdown";
    }

    // The drawn-state check catches a hand laid over its owner's plate, and names the seat.
    CDialogTable& window = *FindTable(table);
    if (auto* holdem = dynamic_cast<CHoldemTableDlg*>(&window)) {
        for (int32_t s = 0; s < window.Seats()->SeatCount(); ++s) {
            GfxLayerStack* sprite = holdem->CardSprites()->CardSprite(s);
            if (s == window.OwnSeat() || !sprite || !sprite->IsVisible())
                continue;
            const ui::Point was = sprite->Position();
            const seats::Point plate = window.Seats()->Seat(s)->geometry.seatPicture;
            sprite->MoveTo(ui::Point{plate.x, plate.y});
            const std::vector<std::string> faults = TableDrawnFaults(window);
            sprite->MoveTo(was);
            const std::string named =
                "seat " + std::to_string(s) + " (" + ToStd(window.Seats()->Seat(s)->name) + "): a card";
            EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                    [&](const std::string& f) {
                                        return f.rfind(named, 0) == 0 && f.find("covers the plate of seat " +
                                                                                std::to_string(s)) != std::string::npos;
                                    }))
                << "a hand moved over the plate of seat " << s << " went unnoticed";
            EXPECT_TRUE(TableDrawnFaults(window).empty());
            break;
        }
    }

    // Avatars turned off: the rows stand where the plates were, still clear of every hand.
    ChoosePopup(Named(window, "menuButton"), kAvatarsCommand);
    WaitFor("the avatars turned off and the table drawn at " + table.name, [&] {
        CDialogTable* w = FindTable(table);
        return !GetSettingBool("ShowAvatars") && w && Drawn(*w);
    });
    ExpectTableDrawn(*FindTable(table), std::string(game.showdownShot) + " without avatars");
    if (std::string(game.name) == "Holdem")
        Shot(*FindTable(table), "table-holdem-no-avatars");
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameScene,
    ::testing::Values(Game{"Holdem", 10001, "flop", "table-holdem", "table-holdem-showdown"},
                      Game{"Omaha", 20002, "turn", "table-omaha", "table-omaha-showdown"},
                      Game{"OmahaHiLo", 30006, "river", "table-omaha-hilo", "table-omaha-hilo-showdown"},
                      Game{"Badugi", 40001, "draw2", "table-badugi-turn", "table-badugi-showdown", true},
                      Game{"Stud", 50001, "fourth", "table-stud", "table-stud-showdown"},
                      Game{"StudHiLo", 60005, "fifth", "table-stud-hilo", "table-stud-hilo-showdown"}),
    [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

} // namespace
} // namespace live
