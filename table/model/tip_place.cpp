/*
 * Tries four positions around the pointer and scores each by the area it would cover. A position
 * that leaves the window is dropped, a position that covers nothing ends the search at once, and
 * otherwise the lowest score is kept.
 */
#include "table/model/tip_place.h"

#include <algorithm>

namespace seats {
namespace {

int64_t Overlap(const Box& a, const Box& b)
{
    // Negative when the boxes lie apart. Both extents are tested before multiplying, since two
    // negative ones would give a positive area.
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

Point PlaceTip(Point pointer, int32_t width, int32_t height, const Box& window, const std::vector<Box>& keepClear)
{
    // On the left and above, the tip's own size is subtracted too, so that its far edge keeps the
    // offset from the pointer.
    const int32_t right = pointer.x + kTipOffset.x, left = pointer.x - kTipOffset.x - width;
    const int32_t below = pointer.y + kTipOffset.y, above = pointer.y - kTipOffset.y - height;
    const Point sides[] = {{right, below}, {left, below}, {right, above}, {left, above}};
    const Point* best = nullptr;
    int64_t bestCovered = 0;
    for (const Point& side : sides) {
        const Box tip{side.x, side.y, side.x + width, side.y + height};
        if (!Inside(tip, window))
            continue;
        int64_t covered = 0;
        for (const Box& box : keepClear)
            covered += Overlap(tip, box);
        if (covered == 0)
            return side;
        // Strictly less, so on a tie the earlier side stays.
        if (!best || covered < bestCovered) {
            best = &side;
            bestCovered = covered;
        }
    }
    return best ? *best : sides[0];
}

} // namespace seats
