#include "table/model/chip_split.h"

#include <algorithm>

namespace chips {
namespace {

constexpr int32_t kLargestFirst[11] = {500000, 100000, 50000, 10000, 2500, 500, 100, 50, 25, 5, 1};

// Greedy chips, stacked: a new stack at each change of denomination or when one is full.
// Whole stacks of one chip are added at once, so even 2,000,000,000 cents takes a few
// thousand stacks and no loop per chip.
std::vector<Stack> StackGreedily(const int32_t total)
{
    int32_t amount = total;
    std::vector<Stack> stacks;
    // Counted first: a few thousand stacks would otherwise be moved a dozen times as they grow.
    size_t count = 0;
    for (int32_t d : kLargestFirst) {
        const int32_t n = amount / d;
        amount -= n * d;
        count += size_t(n / kChipsPerStack) + (n % kChipsPerStack != 0 ? 1 : 0);
    }
    stacks.reserve(count);
    amount = total;
    for (int32_t d : kLargestFirst) {
        int32_t n = amount / d;
        amount -= n * d;
        while (n > 0) {
            Stack s;
            s.count = std::min(n, kChipsPerStack);
            std::fill_n(s.chips, s.count, d);
            stacks.push_back(s);
            n -= s.count;
        }
    }
    return stacks;
}

} // namespace

Split SplitPlain(int32_t amount, int32_t maxStacks)
{
    Split split;
    if (amount < 1)
        return split;
    split.stacks = StackGreedily(amount);
    maxStacks = std::max(maxStacks, 0);
    auto& stacks = split.stacks;
    for (int pass = 0; pass < 2 && int32_t(stacks.size()) > maxStacks; ++pass) {
        for (size_t i = stacks.size() - 1; i >= 1 && int32_t(stacks.size()) > maxStacks;) {
            Stack& below = stacks[i - 1];
            const Stack& top = stacks[i];
            if (below.count + top.count <= kChipsPerStack) {
                std::copy_n(top.chips, top.count, below.chips + below.count);
                below.count += top.count;
                stacks.erase(stacks.begin() + std::ptrdiff_t(i));
                split.inexact = true;
                if (i < 2)
                    break;
                i -= 2;
            } else {
                --i;
            }
        }
    }
    if (int32_t(stacks.size()) > maxStacks) {
        stacks.resize(size_t(maxStacks));
        split.inexact = true;
    }
    return split;
}

Split SplitEven(int32_t amount, int32_t perStack)
{
    constexpr int32_t kEvenStacks = 4;
    if (amount < 1)
        return {};
    if (perStack < 1 || int64_t(amount) > int64_t(kEvenStacks) * perStack)
        return SplitPlain(amount, kEvenStacks);
    Split split;
    int32_t left = amount;
    for (int part = 0; part < kEvenStacks && left > 0; ++part) {
        int32_t rest = std::min(left, perStack);
        left -= rest;
        Stack s;
        for (int32_t d : kLargestFirst) {
            while (rest >= d && s.count < kChipsPerStack) {
                s.chips[s.count++] = d;
                rest -= d;
            }
        }
        if (rest > 0)
            return SplitPlain(amount, kEvenStacks); // the part needs a fifth chip
        split.stacks.push_back(s);
    }
    return split;
}

std::string StackKey(const Stack& stack)
{
    std::string key;
    for (int32_t i = 0; i < stack.count && i < kChipsPerStack && stack.chips[i] != 0; ++i) {
        if (i)
            key += '-';
        key += std::to_string(stack.chips[i]);
    }
    return key;
}

} // namespace chips
