/*
 * Turns amounts of money into pictures of chip stacks. Both split methods let the chip rules
 * divide the amount and pass the result to Fill, which asks GetStackBitmap for each stack. A stack
 * is composed on first request and kept in m_stacks by its key, so equal stacks share one bitmap.
 * The factory owns the bitmaps, and callers must not use them after it is gone.
 */
#include "table/chip_factory.h"

#include <algorithm>

namespace {

// Every chip above the first shows its rows 11 to 36, four pixels higher than the one below.
constexpr int32_t kChipTop = 11;
constexpr int32_t kChipBottom = 37;
// Row 11 of the second chip goes to 11 - 4 = 7, then 3, then -1. Entry 0 is not read, since the
// bottom chip is drawn whole.
constexpr int32_t kChipY[chips::kChipsPerStack] = {0, 7, 3, -1};

GfxImageId ChipImage(int32_t cents)
{
    const int32_t frame = chips::FrameOfDenomination(cents);
    return frame < 0 ? kNoImage : MakeImageId(chips::kChipSheet, frame);
}

} // namespace

// Clears the whole output first, so slots without a stack are null. Stacks that do not fit are
// dropped and make the result true.
bool CChipFactory::Fill(std::span<CQZBitmap*> out, const chips::Split& split)
{
    std::fill(out.begin(), out.end(), nullptr);
    for (size_t i = 0; i < split.stacks.size() && i < out.size(); ++i)
        out[i] = GetStackBitmap(split.stacks[i]);
    return split.inexact || split.stacks.size() > out.size();
}

bool CChipFactory::SplitIntoChips(std::span<CQZBitmap*> out, int32_t amount, int32_t maxStacks)
{
    return Fill(out, chips::SplitPlain(amount, std::min(maxStacks, int32_t(out.size()))));
}

bool CChipFactory::SplitEvenly(std::span<CQZBitmap*> out, int32_t amount, int32_t perStack)
{
    return Fill(out, chips::SplitEven(amount, perStack));
}

CQZBitmap* CChipFactory::GetStackBitmap(const chips::Stack& stack)
{
    const std::string key = chips::StackKey(stack);
    if (key.empty() || !m_images)
        return nullptr;
    if (auto found = m_stacks.find(key); found != m_stacks.end())
        return found->second.get();
    auto bitmap = std::make_unique<CQZBitmap>();
    // The bottom chip's frame gives the bitmap its size. A failure here or below stores nothing,
    // so a later request tries again.
    if (m_images->RenderFrame(ChipImage(stack.chips[0]), *bitmap) != 0)
        return nullptr;
    ui::Dc dc(*bitmap);
    const ui::Rect rows{0, kChipTop, bitmap->Width(), kChipBottom};
    for (int32_t i = 1; i < stack.count && i < chips::kChipsPerStack && stack.chips[i] != 0; ++i) {
        if (!m_images->DrawFramePart(dc, ChipImage(stack.chips[i]), ui::Point{0, kChipY[i]}, rows, true))
            return nullptr;
    }
    ++m_compositions;
    // The map holds pointers, so bitmaps handed out earlier stay valid as it grows.
    return m_stacks.emplace(key, std::move(bitmap)).first->second.get();
}
