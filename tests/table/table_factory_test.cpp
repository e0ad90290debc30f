// Which window each game code gets on the live and the replay road, the description a
// replay's second frame gives, and where new table windows go.
#include <gtest/gtest.h>

#include <string>

#include "shared/table_settings.h"
#include "shell/table_factory_rules.h"

namespace {

using C = TableWindowClass;

TEST(TableFactory, WindowClassByCodeOnBothRoads)
{
    const struct {
        const char* code;
        C live;
        C replay;
    } cases[] = {
        {"HST", C::kHoldemFixed, C::kHoldemFixed},
        {"HPL", C::kHoldemPNLimit, C::kHoldemPNLimit},
        {"HNL", C::kHoldemPNLimit, C::kHoldemPNLimit},
        {"HSTX", C::kHoldemPNLimit, C::kNone}, // the whole code is compared
        {"hst", C::kNone, C::kNone},
        {"XNL", C::kNone, C::kNone},
        {"", C::kNone, C::kNone},
        {"LST", C::kOmahaFixed, C::kOmahaFixed},
        {"LPL", C::kOmahaPNLimit, C::kOmahaPNLimit},
        {"OST", C::kOmahaFixed, C::kOmahaFixed},
        {"TST", C::kSevenCardFixed, C::kSevenCardFixed},
        {"THL", C::kSevenCardPNLimit, C::kSevenCardPNLimit},
        {"SST", C::kSevenCardFixed, C::kSevenCardFixed},
        {"BHL", C::kBadugiPNLimit, C::kBadugiPNLimit},
        {"BST", C::kBadugiFixed, C::kBadugiFixed},
        {"HHL", C::kHoldemPNLimit, C::kNone}, // replays know no half-pot Hold'em or Omaha
        {"OHL", C::kOmahaPNLimit, C::kNone},
        {"LHL", C::kOmahaPNLimit, C::kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableWindowClassOf(c.code, false), c.live) << c.code;
        EXPECT_EQ(TableWindowClassOf(c.code, true), c.replay) << c.code << " replayed";
    }
    EXPECT_STREQ(TableWindowClassName(C::kHoldemFixed), "CHoldemZevozOtructDlg");
    EXPECT_TRUE(IsFixedLimitWindow(C::kSevenCardFixed));
    EXPECT_FALSE(IsFixedLimitWindow(C::kBadugiPNLimit));
}

TEST(TableFactory, KindFromLetterAndSeats)
{
    const struct {
        const char* code;
        const char* seats;
        int kind;
    } cases[] = {{"HNL", "6", 2}, {"SST", "8", 13}, {"HST", "9", 1}, {"TST", "2", 18}, {"SST", "9", 0}};
    for (const auto& c : cases) {
        CQZMessage m(6, "T");
        m.Set("N", "T");
        m.Set("ET", c.code);
        m.Set("M", c.seats);
        m.Set("QZ", "REAL");
        ZevozOettings settings;
        ASSERT_TRUE(ParseZevozOettings(m, settings));
        EXPECT_EQ(settings.kind, c.kind) << c.code << " " << c.seats;
    }
}

std::vector<CQZMessage> Frames(std::initializer_list<std::pair<const char*, const char*>> second)
{
    std::vector<CQZMessage> frames(2, CQZMessage(7, "Replayed"));
    for (const auto& [key, value] : second)
        frames[1].Set(key, value);
    return frames;
}

std::string Get(const CQZMessage& m, const char* key)
{
    TString value;
    return m.Get(key, value) ? ToStd(value) : "-";
}

TEST(TableFactory, ReplayDescription)
{
    const struct {
        std::vector<CQZMessage> frames;
        const char* code;
        const char* seats;
        const char* type;
    } cases[] = {
        {Frames({{"T", "BHL"}, {"X", "6"}, {"Y", "SINGLETOURNEY"}}), "BHL", "6", "SINGLETOURNEY"},
        {Frames({{"T", "ZNL"}, {"U4C3", "12"}}), "OST", "9", "REAL"},
        {Frames({{"U4C2", "12"}}), "HST", "9", "REAL"},
        {Frames({{"T", "H"}, {"U8C3", "1"}}), "OST", "9", "REAL"},
        {Frames({{"T", "HHL"}}), "HHL", "9", "REAL"}, // refused later by the window class
    };
    for (const auto& c : cases) {
        CQZMessage description;
        ASSERT_TRUE(DescribeReplayTable(c.frames, description));
        EXPECT_EQ(Get(description, "ET"), c.code);
        EXPECT_EQ(Get(description, "M"), c.seats);
        EXPECT_EQ(Get(description, "QZ"), c.type);
        EXPECT_EQ(Get(description, "N"), "Replayed");
    }
    CQZMessage description;
    EXPECT_FALSE(DescribeReplayTable({CQZMessage(7, "One")}, description)) << "a one-packet replay opens nothing";
}

TEST(TableFactory, CascadePlacement)
{
    // A window of 796 x 600 whose title bar and frame add 4 at the sides and 30 on top.
    const ui::Rect frame = {100, 50, 904, 684};
    const ui::Rect client = {104, 80, 900, 680};

    CascadeMemory memory;
    EXPECT_EQ(CascadeTableRect({1024, 768}, frame, client, memory), frame) << "the first stays";
    const ui::Rect second = CascadeTableRect({1024, 768}, frame, client, memory);
    EXPECT_EQ(second, frame.Offset(0, 30)) << "the next one lower by the title bar";
    // On a lower screen the third would pass the bottom: it stays, and is remembered there.
    EXPECT_EQ(CascadeTableRect({1024, 700}, frame, client, memory), frame);
    EXPECT_EQ(memory.client, client);

    // A window manager's real frame (openbox: 1 at the sides, a 20-pixel title bar, 5 below)
    // around a table of 791 x 580: four tables on 1024 x 768 from its first at the top, each
    // a title bar lower; on 1280 x 800 it put the first lower, where the next has no room.
    const auto framed = [](int x, int y) {
        return std::pair{ui::Rect::FromXywh(x, y, 793, 605), ui::Rect::FromXywh(x + 1, y + 20, 791, 580)};
    };
    CascadeMemory desk;
    for (int n = 0; n < 4; ++n) {
        const auto [outer, inner] = framed(0, n == 0 ? 0 : (n - 1) * 20);
        EXPECT_EQ(CascadeTableRect({1024, 768}, outer, inner, desk), framed(0, n * 20).first) << "table " << n + 1;
    }
    CascadeMemory low;
    const auto [first, firstClient] = framed(487, 195);
    EXPECT_EQ(CascadeTableRect({1280, 800}, first, firstClient, low), first);
    EXPECT_EQ(CascadeTableRect({1280, 800}, first, firstClient, low), first) << "past the bottom by 20: stays";

    CascadeMemory small;
    for (ui::Size screen : {ui::Size{800, 600}, ui::Size{1024, 600}, ui::Size{800, 768}}) {
        EXPECT_EQ(CascadeTableRect(screen, frame, client, small), frame);
        EXPECT_EQ(CascadeTableRect(screen, frame, client, small), frame);
        EXPECT_FALSE(small.remembered);
    }
}

} // namespace
