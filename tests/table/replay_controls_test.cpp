// A replay window over a recorded table: the hand list, the counter, the timers' periods,
// stepping, one frame back, and that nothing it plays is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/qz_button.h"
#include "gfx/static_label.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "protocol/message_lines.h"
#include "table/table_layout.h"
#include "table_rig.h"

namespace {

using tabletest::RigOptions;
using tabletest::TableRig;
using namespace tablelayout;

// Two hands as the room records them: the reset, the table's state, then the hand.
struct Recording {
    std::vector<CQZMessage> frames;
    // Indexes into frames, one for each hand, pointing at the reset frame that opens it.
    std::vector<size_t> starts;
};

Recording TwoHands()
{
    MessageLines lines;
    // A failed read is only recorded here, because gtest's ASSERT macros need a function that
    // returns void.
    EXPECT_TRUE(ReadMessageFile(FP_SOURCE_DIR "/tests/table/data/holdem_hand.txt", lines));
    Recording r;
    for (const char* id : {"5001", "6001"}) {
        // The start is taken before the reset is added, so it is the index of the reset itself.
        r.starts.push_back(r.frames.size());
        r.frames.emplace_back(22, "Local Hold'em");
        for (const CQZMessage& m : lines.messages) {
            r.frames.push_back(m);
            // Both hands come from the same file. The id is set on the copy in frames, which
            // leaves the loaded message unchanged for the second pass and gives the hand list two
            // different entries.
            if (m.Type() == 7)
                r.frames.back().Set("H", id);
        }
        // The server confirms a seat: a replay takes no seat and sends nothing for it.
        r.frames.emplace_back(55, "Local Hold'em");
        r.frames.back().Set("X", "4");
    }
    return r;
}

// What the seats show, for comparing two windows.
std::string SeatsOf(const CDialogTable& table)
{
    std::string text;
    // Names, chips, bets and all cards go into one string, so a difference in any seat shows up in
    // a single comparison.
    for (int32_t seat = 0; seat < table.Seats()->SeatCount(); ++seat) {
        const ZevozOeat* s = table.Seats()->Seat(seat);
        text += std::to_string(seat) + ":" + ToStd(s->name) + "/" + ToStd(s->chipsText) + "/" + ToStd(s->betText);
        for (int32_t card : s->cards)
            text += "," + std::to_string(card);
        text += ";";
    }
    return text;
}

TEST(ReplayControls, OpensOnTheFirstHandWithItsList)
{
    TableRig rig(nullptr, RigOptions{true});
    Recording r = TwoHands();
    const size_t count = r.frames.size();
    // This one call fills the list, selects the first hand and plays up to its shown frame, so
    // everything below can be checked without pressing a control.
    rig->Replays().FillHandCombo(r.frames, r.starts);
    ASSERT_NE(rig->Replays().HandList(), nullptr);
    ASSERT_EQ(rig->Replays().HandList()->Count(), 2);
    EXPECT_EQ(rig->Replays().HandList()->ItemText(0), "5001");
    EXPECT_EQ(rig->Replays().HandList()->ItemText(1), "6001");
    EXPECT_EQ(rig->Replays().HandList()->CurSel(), 0);
    EXPECT_EQ(rig->Replays().Cursor().Index(), 1) << "the frame after the first hand's start";
    // The counter's second number is the last frame's index, not the number of frames.
    EXPECT_EQ(rig->Replays().FrameCounter()->LabelText(), "Frame Number\n\n1 / " + std::to_string(count - 1));
    EXPECT_NE(rig->Seats()->Seat(0)->name, "") << "the table's state was shown";

    rig->Replays().OnReplayControl(kReplayNextHand);
    // The second hand also opens one frame past its start, and the list's selection has to follow
    // the cursor.
    EXPECT_EQ(rig->Replays().Cursor().Index(), int64_t(r.starts[1] + 1));
    EXPECT_EQ(rig->Replays().HandList()->CurSel(), 1);
    // Picking a hand takes two steps here: the selection is set, then the list's control is
    // reported, and that report moves the cursor.
    rig->Replays().HandList()->SetCurSel(0);
    rig->Replays().OnReplayControl(kReplayHandList);
    EXPECT_EQ(rig->Replays().Cursor().Index(), 1);
}

TEST(ReplayControls, TimersStepAndStopAtTheEnd)
{
    TableRig rig(nullptr, RigOptions{true});
    Recording r = TwoHands();
    rig->Replays().FillHandCombo(r.frames, r.starts);

    // Play and fast forward share the forward timer and differ only in its period; rewind has a
    // timer of its own.
    const struct {
        uint32_t control;
        uint32_t timer;
        uint32_t ms;
    } cases[] = {{kReplayPlay, ReplayControl::kForwardTimer, 1000},
                 {kReplayFastForward, ReplayControl::kForwardTimer, 50},
                 {kReplayRewind, ReplayControl::kBackTimer, 50}};
    // No stop is pressed between the cases, so each control must itself end the timer of the
    // opposite direction.
    for (const auto& c : cases) {
        rig->Replays().OnReplayControl(c.control);
        EXPECT_TRUE(rig->HasTimer(c.timer)) << c.control;
        EXPECT_FALSE(rig->HasTimer(c.timer == ReplayControl::kForwardTimer ? ReplayControl::kBackTimer
                                                                           : ReplayControl::kForwardTimer));
        EXPECT_EQ(rig->Replays().TimerMs(), c.ms);
    }
    rig->Replays().OnReplayControl(kReplayStop);
    EXPECT_FALSE(rig->HasTimer(ReplayControl::kForwardTimer));
    EXPECT_FALSE(rig->HasTimer(ReplayControl::kBackTimer));

    rig->Replays().OnReplayControl(kReplayFastForward);
    // The timer is fired by hand instead of being waited for. Even from frame 0 it takes size - 1
    // steps to the last frame and one failing step to stop the timer, so size rounds are enough,
    // and the bound keeps the loop finite.
    for (size_t i = 0; i < r.frames.size() && rig->HasTimer(ReplayControl::kForwardTimer); ++i)
        rig->Replays().OnReplayTimer(ReplayControl::kForwardTimer);
    EXPECT_FALSE(rig->HasTimer(ReplayControl::kForwardTimer)) << "a failed step stops the timer";
    EXPECT_EQ(rig->Replays().Cursor().Index(), int64_t(r.frames.size() - 1));
    // By now the recorded seat confirmations have been played as well; neither they nor a click on
    // a seat may put anything into the sent list.
    rig->OnSeatClick(0);
    rig->OnSeatClick(3);
    EXPECT_TRUE(rig.host.game.sent.empty()) << "a replay sends nothing";
}

TEST(ReplayControls, OneBackLeavesTheTableAsPlayingUpToThatFrame)
{
    Recording r = TwoHands();
    // The first hand starts at 0, so the target is frame 20.
    const size_t target = r.starts[0] + 20;
    // One window at a time: shown tables would take the activation from each other.
    std::string seats, handId, counter;
    {
        TableRig stepped(nullptr, RigOptions{true});
        stepped->Replays().FillHandCombo(r.frames, r.starts);
        // The reference state is made by playing forward only, from frame 1 to the target.
        while (stepped->Replays().Cursor().Index() < int64_t(target))
            stepped->Replays().OnReplayControl(kReplayNextFrame);
        stepped.Settle();
        // The texts are copied out because this window is gone at the end of the block, before the
        // second one opens.
        seats = SeatsOf(*stepped);
        handId = ToStd(stepped->HandId());
        counter = stepped->Replays().FrameCounter()->LabelText();
    }
    {
        TableRig back(nullptr, RigOptions{true});
        back->Replays().FillHandCombo(r.frames, r.starts);
        // This window goes three frames too far, to 23, and then comes back through 22 and 21 to
        // 20.
        while (back->Replays().Cursor().Index() < int64_t(target + 3))
            back->Replays().OnReplayControl(kReplayNextFrame);
        for (int i = 0; i < 3; ++i)
            back->Replays().OnReplayControl(kReplayBackFrame);
        back.Settle();
        EXPECT_EQ(back->Replays().Cursor().Index(), int64_t(target));
        // Going back replays frames from a hand's start, so anything left over from frames 21 to
        // 23 would show as a difference from the window that never played them.
        EXPECT_EQ(SeatsOf(*back), seats);
        EXPECT_EQ(ToStd(back->HandId()), handId);
        EXPECT_EQ(back->Replays().FrameCounter()->LabelText(), counter);
    }

    // At frame 0 "<" only shows the counter.
    TableRig first(nullptr, RigOptions{true});
    first->Replays().FillHandCombo(r.frames, r.starts);
    // The first press goes from 1 to 0; the second cannot move, and the counter must still read 0.
    first->Replays().OnReplayControl(kReplayBackFrame);
    first->Replays().OnReplayControl(kReplayBackFrame);
    EXPECT_EQ(first->Replays().Cursor().Index(), 0);
    // Sixteen characters cover the 12 of "Frame Number", two line breaks, the 0 and the blank
    // after it, which leaves the total out of the comparison.
    EXPECT_EQ(first->Replays().FrameCounter()->LabelText().substr(0, 16), "Frame Number\n\n0 ");
}

TEST(ReplayControls, LeaveTheSeatsFreeAndOfferNoChips)
{
    TableRig rig(nullptr, RigOptions{true});
    Recording r = TwoHands();
    rig->Replays().FillHandCombo(r.frames, r.starts);
    // Every part of the replay's own controls is collected: the hand list, the counter and each
    // button.
    std::vector<ui::Rect> rects{kReplayHandListRect, kReplayCounterRect};
    for (const auto& control : kReplayControls)
        rects.push_back(control.rect);
    // Right and bottom edges lie outside a rect, so the corners tested are one pixel in from them.
    // A seat answering at a corner would compete with the control for the click.
    for (const ui::Rect& rect : rects)
        for (const ui::Point& corner :
             {ui::Point{rect.left, rect.top}, ui::Point{rect.right - 1, rect.top},
              ui::Point{rect.left, rect.bottom - 1}, ui::Point{rect.right - 1, rect.bottom - 1}})
            EXPECT_EQ(rig->Seats()->HitTestSeat(corner.x, corner.y), -1) << corner.x << "," << corner.y;

    // The recorded player's seat and the frame's chip switch reach a replay too.
    while (rig->Replays().Cursor().Index() + 1 < int64_t(r.frames.size()))
        rig->Replays().OnReplayControl(kReplayNextFrame);
    // The chip buttons are asked for outright, after every recorded frame has been played, and
    // must still not appear.
    rig->SetChipButtons(true);
    for (size_t button : {size_t(6), size_t(7)})
        EXPECT_FALSE(rig->Controls().SkinButton(button) && rig->Controls().SkinButton(button)->IsShown()) << button;
    // The sit-out box is read without a null check, so unlike the chip buttons it has to exist
    // here, only hidden.
    EXPECT_FALSE(rig->Actions().SitOutBox()->IsShown());
    // Closed, it asks nothing about a seat.
    EXPECT_TRUE(rig->RequestClose());
    // The recording ends with a confirmed seat, and even so closing must succeed without a
    // question box and without a message sent.
    EXPECT_TRUE(rig.boxes.Asked().empty());
    EXPECT_TRUE(rig.host.game.sent.empty());
}

} // namespace
