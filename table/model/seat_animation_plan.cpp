/*
 * Computes what seat animations show, as values with no drawing or timing. CardFlight and
 * MarkerPath return a finished plan in one call, and SeatCaptionEffects judges a caption from its
 * arguments alone. FontPulse is the part with state: it gives one height per Step call until Step
 * returns false.
 */
#include "table/model/seat_animation_plan.h"

#include <algorithm>

namespace seatanim {

Flight CardFlight(seats::Point from, seats::Point to)
{
    return {from, to, float(to.x - from.x) * kFlightFraction, float(to.y - from.y) * kFlightFraction, kFlightSteps};
}

std::vector<MarkerStep> MarkerPath(int32_t from, int32_t to, int32_t seatCount)
{
    std::vector<MarkerStep> path;
    // Both seats are checked: stepping towards a seat that does not exist would never end.
    if (seatCount <= 0 || to < 0 || to >= seatCount)
        return path;
    if (from < 0 || from >= seatCount) {
        path.push_back({MarkerStep::kShow, to, to});
        return path;
    }
    path.push_back({MarkerStep::kHide, from, from});
    // Stops with one slot left for the closing show. With 6 seats, 4 to 1 gives hide 4, moves 4-5,
    // 5-0 and 0-1, show 1.
    for (int32_t seat = from; seat != to && int32_t(path.size()) < kMaxSequenceSteps - 1;) {
        const int32_t next = (seat + 1) % seatCount;
        path.push_back({MarkerStep::kMove, seat, next});
        seat = next;
    }
    path.push_back({MarkerStep::kShow, to, to});
    return path;
}

// At least one frame, so a top at or below the base still ends, after a single step at the base.
FontPulse::FontPulse(int32_t base, int32_t top, int32_t repeat)
    : m_base(base), m_frames(std::max(top - base, 1)), m_repeat(std::max(repeat, 0))
{}

bool FontPulse::Step(int32_t& height)
{
    ++m_frame;
    // Base 15 with 20 frames: frame 10 gives 25, frame 11 gives 24, frame 20 gives 15.
    height = m_frame <= m_frames / 2 ? m_base + m_frame : m_base + m_frames - m_frame;
    if (m_frame < m_frames)
        return true;
    if (m_repeat > 0) {
        --m_repeat;
        m_frame = 0;
        return true;
    }
    return false;
}

CaptionEffects SeatCaptionEffects(const TString& caption, int32_t seat, int32_t ownSeat, const ZevozOeat& record)
{
    CaptionEffects effects;
    effects.checkSound = caption == TString("Check");
    const bool raise = caption == TString("Raise");
    effects.raisedThisRound = raise && seat != ownSeat;
    if (raise || caption == TString("Bet") || caption == TString("Call")) {
        const bool holdsCard =
            std::any_of(record.cards.begin(), record.cards.end(), [](int32_t card) { return card >= 0 && card <= 51; });
        effects.allIn = holdsCard && (record.chipsText == TString("0") || record.chipsText == TString("* All In *"));
    }
    return effects;
}

} // namespace seatanim
