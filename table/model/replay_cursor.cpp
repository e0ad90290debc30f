/*
 * Keeps a position in a list of recorded frames and moves it by frame or by hand, using the
 * ascending start frames that Load kept. After Load the index is -1 and single steps refuse to
 * move until a hand jump or SetIndex places it. Hand jumps land on the frame after the start where
 * the hand has one.
 */
#include "table/model/replay_cursor.h"

#include <algorithm>
#include <cstdio>

void ReplayCursor::Load(size_t frameCount, std::vector<size_t> handStarts)
{
    m_count = frameCount;
    m_starts.clear();
    // Starts come from a file: only ascending ones that name a frame are kept.
    for (size_t start : handStarts)
        if (start < frameCount && (m_starts.empty() || start > m_starts.back()))
            m_starts.push_back(start);
    m_index = -1;
}

bool ReplayCursor::StepForward()
{
    if (m_index < 0 || size_t(m_index) + 1 >= m_count)
        return false;
    ++m_index;
    return true;
}

bool ReplayCursor::StepBack()
{
    if (m_index - 1 < 0 || size_t(m_index) >= m_count)
        return false;
    --m_index;
    return true;
}

int ReplayCursor::HandOfIndex() const
{
    if (m_starts.empty())
        return -1;
    // An index of -1 is raised to 0, as the cast would make it huge. With starts 0, 10, 20 and
    // index 12, the first start above is entry 2, so the hand is 1.
    const auto above = std::upper_bound(m_starts.begin(), m_starts.end(), size_t(std::max<int64_t>(m_index, 0)));
    if (above == m_starts.end())
        return int(m_starts.size()) - 1;
    return std::max(0, int(above - m_starts.begin()) - 1);
}

int64_t ReplayCursor::ShownFrameOf(size_t hand) const
{
    if (hand >= m_starts.size())
        return -1;
    const size_t start = m_starts[hand];
    const size_t after = start + 1;
    // A one-frame hand shows its start: the frame after it belongs to the next hand, or is
    // past the end.
    if (after >= m_count || (hand + 1 < m_starts.size() && after >= m_starts[hand + 1]))
        return int64_t(start);
    return int64_t(after);
}

bool ReplayCursor::JumpToHand(size_t hand)
{
    const int64_t shown = ShownFrameOf(hand);
    if (shown < 0)
        return false;
    m_index = shown;
    return true;
}

bool ReplayCursor::NextHand()
{
    for (size_t hand = 0; hand < m_starts.size(); ++hand)
        if (int64_t(m_starts[hand]) > m_index)
            return JumpToHand(hand);
    return false;
}

// Strictly below m_index - 1, so a hand's shown frame counts as its beginning: with starts 0 and
// 10, index 11 gives hand 0, while index 12 gives hand 1.
int ReplayCursor::HandBeforeStep() const
{
    for (int hand = int(m_starts.size()) - 1; hand >= 0; --hand)
        if (int64_t(m_starts[size_t(hand)]) < m_index - 1)
            return hand;
    return -1;
}

bool ReplayCursor::PrevHand()
{
    const int hand = HandBeforeStep();
    return hand >= 0 && JumpToHand(size_t(hand));
}

// Leaves m_index alone and only fills the range; with starts 0 and 10, index 12 gives 10 to 11.
bool ReplayCursor::OneBack(Rewind& rewind)
{
    if (m_index <= 0 || size_t(m_index) > m_count)
        return false;
    const int hand = HandBeforeStep();
    rewind.from = hand >= 0 ? m_starts[size_t(hand)] : 0;
    rewind.to = size_t(m_index - 1);
    return true;
}

void ReplayCursor::SetIndex(size_t index)
{
    if (index < m_count)
        m_index = int64_t(index);
}

std::string ReplayCursor::CounterText() const
{
    char text[64];
    // The count is made signed before the subtraction, so an empty recording reads "-1 / -1".
    std::snprintf(text, sizeof text, "Frame Number\n\n%lld / %lld", static_cast<long long>(m_index),
                  static_cast<long long>(m_count) - 1);
    return text;
}
