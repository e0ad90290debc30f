/*
 * Checks the numbers behind the table's animations without drawing anything: the offsets of a
 * flying card, the marker's route round the seats, the heights of a pulsing font, and the sound
 * and flags that a seat's caption sets off. Flights and routes are worked out in one call and then
 * walked by the tests. The pulse keeps state between calls, handing out one height per Step.
 * Routes are flattened to short strings so that the expected ones can be read in a table.
 */
#include "table/model/seat_animation_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using seatanim::MarkerStep;

TEST(SeatAnimationPlan, CardFlightLandsOnItsPointInFiveSteps)
{
    const seats::Point from{503, 22};
    const seats::Point to{265, 219};
    const seatanim::Flight flight = seatanim::CardFlight(from, to);
    EXPECT_EQ(flight.steps, 5);
    float x = float(from.x);
    float y = float(from.y);
    // The offsets are per step: x goes from 503 to 265, which is -238 over 5 steps, or -47.6 each.
    // Adding floats repeatedly gathers rounding error, hence the tolerance on the landing point.
    for (int32_t i = 0; i < flight.steps; ++i) {
        x += flight.dx;
        y += flight.dy;
    }
    EXPECT_NEAR(x, float(to.x), 0.01f);
    EXPECT_NEAR(y, float(to.y), 0.01f);
    EXPECT_FLOAT_EQ(flight.dx, -47.6f);
}

// "h5 m5>0 m0>1 s1": hide, moves, show.
std::string Path(int32_t from, int32_t to, int32_t seatCount)
{
    std::string out;
    // An empty route gives an empty string, which is how the cases below spell "nothing happens".
    for (const MarkerStep& step : seatanim::MarkerPath(from, to, seatCount)) {
        out += out.empty() ? "" : " ";
        switch (step.kind) {
        case MarkerStep::kHide: out += "h" + std::to_string(step.seat); break;
        case MarkerStep::kMove: out += "m" + std::to_string(step.seat) + ">" + std::to_string(step.next); break;
        case MarkerStep::kShow: out += "s" + std::to_string(step.seat); break;
        }
    }
    return out;
}

TEST(SeatAnimationPlan, MarkerTravelsSeatBySeat)
{
    // The marker moves only towards higher seats and wraps after the last one, so 8 to 7 at nine
    // seats takes eight moves instead of one step down. With origin and target equal there are no
    // moves, but the hide and the show remain.
    const struct {
        int32_t from;
        int32_t to;
        int32_t seats;
        const char* path;
    } cases[] = {
        {5, 1, 6, "h5 m5>0 m0>1 s1"},
        {1, 1, 6, "h1 s1"},
        {0, 3, 6, "h0 m0>1 m1>2 m2>3 s3"},
        {1, 0, 2, "h1 m1>0 s0"},
        {8, 7, 9, "h8 m8>0 m0>1 m1>2 m2>3 m3>4 m4>5 m5>6 m6>7 s7"},
        // A target outside the seats is ignored; an origin outside them places the marker.
        {2, 9, 6, ""},
        {2, 6, 6, ""},
        {2, -1, 6, ""},
        {9, 3, 6, "s3"},
        {-1, 3, 6, "s3"},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path(c.from, c.to, c.seats), c.path) << c.from << ">" << c.to << " at " << c.seats;
}

TEST(SeatAnimationPlan, EveryMarkerPathEndsWithinOneGroup)
{
    // Walked in full, 60 seats would need up to 61 steps: a hide, 59 moves and a show. Whatever
    // the length, the path must fit kMaxSequenceSteps and still finish by showing the target.
    for (const int32_t seats : {2, 6, 8, 9, 60}) {
        // Both loops run two seats past either end, so bad origins and bad targets meet in every
        // combination.
        for (int32_t from = -2; from <= seats + 1; ++from) {
            for (int32_t to = -2; to <= seats + 1; ++to) {
                const std::vector<MarkerStep> path = seatanim::MarkerPath(from, to, seats);
                ASSERT_LE(int32_t(path.size()), seatanim::kMaxSequenceSteps);
                // A bad target empties the path even when the origin is good; a bad origin still
                // has to end with the show.
                if (to < 0 || to >= seats) {
                    EXPECT_TRUE(path.empty());
                    continue;
                }
                ASSERT_FALSE(path.empty());
                EXPECT_EQ(path.back().kind, MarkerStep::kShow);
                EXPECT_EQ(path.back().seat, to);
            }
        }
    }
}

TEST(SeatAnimationPlan, BetPulseSwellsAndShrinksInTwentyFrames)
{
    seatanim::FontPulse pulse;
    EXPECT_EQ(pulse.Frames(), 20);
    std::vector<int32_t> heights;
    int32_t height = 0;
    while (pulse.Step(height))
        heights.push_back(height);
    // The call that returns false has also written a height, the closing 15, so it is added after
    // the loop: 19 from the loop and this one make 20.
    heights.push_back(height);
    const std::vector<int32_t> expected = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                           24, 23, 22, 21, 20, 19, 18, 17, 16, 15};
    EXPECT_EQ(heights, expected);

    // A repeat pulses once more from the start.
    seatanim::FontPulse twice(15, 35, 1);
    // Counting starts at 1 for the final call, which returns false but still yields a frame. Two
    // pulses of 20 make 40.
    int32_t frames = 1;
    while (twice.Step(height))
        ++frames;
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(height, 15);
    // No frames to swell through still ends, at the base.
    seatanim::FontPulse flat(15, 10);
    EXPECT_FALSE(flat.Step(height));
    EXPECT_EQ(height, 15);
}

TEST(SeatAnimationPlan, CaptionEffects)
{
    // An all-in needs a betting caption in this exact case, chips reading "0" or "* All In *", and
    // a real card. Card 0 counts as one and 51 is the highest; 52 and -1 do not count.
    const struct {
        const char* caption;
        int32_t seat;
        const char* chips;
        int32_t card;
        bool checkSound;
        bool raised;
        bool allIn;
    } cases[] = {
        {"Call", 3, "0", 12, false, false, true},
        {"Bet", 3, "0", 0, false, false, true},
        {"Raise", 3, "* All In *", 51, false, true, true},
        {"Raise", 2, "0", 51, false, false, true}, // the player's own seat
        {"Call", 3, "12.50", 12, false, false, false},
        {"Call", 3, "0", 52, false, false, false}, // a card face down is no card
        {"Call", 3, "0", -1, false, false, false},
        {"Check", 3, "0", 12, true, false, false},
        {"call", 3, "0", 12, false, false, false},
    };
    for (const auto& c : cases) {
        ZevozOeat seat;
        seat.chipsText = c.chips;
        seat.cards[1] = c.card;
        // The third argument, 2, is the player's own seat, which is why the raise from seat 2 does
        // not set raisedThisRound while the one from seat 3 does.
        const seatanim::CaptionEffects effects = seatanim::SeatCaptionEffects(c.caption, c.seat, 2, seat);
        EXPECT_EQ(effects.checkSound, c.checkSound) << c.caption << " " << c.chips;
        EXPECT_EQ(effects.raisedThisRound, c.raised) << c.caption << " " << c.seat;
        EXPECT_EQ(effects.allIn, c.allIn) << c.caption << " " << c.chips << " " << c.card;
    }
}

} // namespace
