#pragma once
// Amounts in cents as stacks of chips: which chips, how they stack, and each stack's key.
// Numbers only; the table's chip factory turns stacks into pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace chips {

struct Denomination {
    int32_t cents;
    int32_t frame; // frame of the Chips sheet (sheet 8)
};

// Smallest first; read by the chip factory and by the skin generator.
inline constexpr Denomination kDenominations[11] = {{1, 3},      {5, 9},      {25, 7},     {50, 10},
                                                    {100, 4},    {500, 11},   {2500, 8},   {10000, 5},
                                                    {50000, 12}, {100000, 6}, {500000, 13}};

constexpr int32_t kChipSheet = 8;
constexpr int32_t kChipsPerStack = 4;

// The Chips sheet frame of a denomination; -1 for an amount that is no chip.
constexpr int32_t FrameOfDenomination(int32_t cents)
{
    for (const Denomination& d : kDenominations)
        if (d.cents == cents)
            return d.frame;
    return -1;
}

// Denominations bottom first.
struct Stack {
    int32_t chips[kChipsPerStack] = {};
    int32_t count = 0;
    bool operator==(const Stack&) const = default;
};

struct Split {
    std::vector<Stack> stacks;
    bool inexact = false; // the stacks do not show the amount chip for chip
};

// Greedy from the largest chip, merged from the end and then cut to maxStacks.
Split SplitPlain(int32_t amount, int32_t maxStacks);
// Up to four stacks of at most perStack each, or the plain split into four when that fails.
Split SplitEven(int32_t amount, int32_t perStack);
// "100-25-25": the denominations bottom first.
std::string StackKey(const Stack& stack);

} // namespace chips
