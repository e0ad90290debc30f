#pragma once
// A table window's chip stacks as pictures: amounts split by the chip rules, each stack
// composed from the chip frames once and kept for the window's life.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "gfx/image_set.h"
#include "table/model/chip_split.h"

class CChipFactory {
public:
    explicit CChipFactory(GfxImageSet* images) : m_images(images) {}

    // Fills out with the stacks of the amount (the rest null), at most maxStacks and no more
    // than out holds; true when they do not show the amount chip for chip.
    bool SplitIntoChips(std::span<CQZBitmap*> out, int32_t amount, int32_t maxStacks);
    // Up to four stacks of at most perStack each (the rest null).
    bool SplitEvenly(std::span<CQZBitmap*> out, int32_t amount, int32_t perStack);
    // The stack's picture; null when it has no chip or a chip has no picture.
    CQZBitmap* GetStackBitmap(const chips::Stack& stack);

    // Stacks composed so far (each key once).
    int32_t Compositions() const { return m_compositions; }

private:
    bool Fill(std::span<CQZBitmap*> out, const chips::Split& split);

    GfxImageSet* m_images;
    std::map<std::string, std::unique_ptr<CQZBitmap>> m_stacks;
    int32_t m_compositions = 0;
};
