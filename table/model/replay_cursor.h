#pragma once
// Where a replay window stands in its recorded frames, and where each control takes it. The
// window feeds the frames; this only counts. A hand's frames run from its start up to the
// next hand's start; the frame shown for a hand is the one after its start, when the hand has
// one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ReplayCursor {
public:
    // Frames in all, and each hand's first frame (ascending, each below the count). The cursor
    // stands before the first frame until a jump.
    void Load(size_t frameCount, std::vector<size_t> handStarts);

    int64_t Index() const { return m_index; }
    size_t FrameCount() const { return m_count; }
    size_t HandCount() const { return m_starts.size(); }
    const std::vector<size_t>& HandStarts() const { return m_starts; }

    // One frame on or back; false (nothing moves) at either end.
    bool StepForward();
    bool StepBack();
    // The hand that holds the current frame, for the hand list; -1 without hands.
    int HandOfIndex() const;
    // The frame shown for a hand: the one after its start, or the start itself when the hand
    // has no second frame. -1 for a hand that does not exist.
    int64_t ShownFrameOf(size_t hand) const;
    // Jumps to the shown frame of that hand, of the next hand, or of the hand before (from a
    // hand's first two frames, the hand before that one's). False when there is none.
    bool JumpToHand(size_t hand);
    bool NextHand();
    bool PrevHand();

    // One frame back replays from a hand start: the frames from..to, fed in order, leave the
    // table as it stood at "to". False at frame 0 (or before any), where nothing is fed.
    struct Rewind {
        size_t from = 0;
        size_t to = 0;
    };
    bool OneBack(Rewind& rewind);
    // Lands the cursor at a frame (the end of a rewind).
    void SetIndex(size_t index);

    // "Frame Number\n\n%d / %d": the current and the last index.
    std::string CounterText() const;

private:
    // The hand whose start is the first one below index - 1, walking back; -1 for none.
    int HandBeforeStep() const;

    size_t m_count = 0;
    std::vector<size_t> m_starts;
    int64_t m_index = -1;
};
