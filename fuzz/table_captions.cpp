// The amounts a table shows as chip stacks and the stud window's button captions, from what
// the table's messages carry: amounts and stack bounds from the first 12 bytes, then caption
// texts, one a line.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "games/stud/stud_captions.h"
#include "table/model/chip_split.h"

namespace {

int32_t Int32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return int32_t(v);
}

void CheckSplit(const chips::Split& split, int32_t amount, size_t most)
{
    Check(split.stacks.size() <= most);
    int64_t shown = 0;
    for (const chips::Stack& stack : split.stacks) {
        Check(stack.count >= 0 && stack.count <= chips::kChipsPerStack);
        for (int32_t i = 0; i < stack.count; ++i) {
            Check(chips::FrameOfDenomination(stack.chips[i]) >= 0);
            shown += stack.chips[i];
        }
        Check(!chips::StackKey(stack).empty() || stack.count == 0);
    }
    // Stacks that show the amount exactly add up to it.
    if (!split.inexact)
        Check(shown == amount || amount <= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    const int32_t amount = Int32(data);
    const int32_t maxStacks = Int32(data + 4) % 64;
    const int32_t perStack = Int32(data + 8) % 64;
    CheckSplit(chips::SplitPlain(amount, maxStacks), amount, size_t(maxStacks < 0 ? 0 : maxStacks));
    CheckSplit(chips::SplitEven(amount, perStack), amount, 4);

    stud::ActionCaptions captions;
    captions.Reset();
    const std::string_view text(reinterpret_cast<const char*>(data + 12), size - 12);
    int32_t button = 0;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string caption(text.substr(at, end - at));
        at = end + 1;
        const std::string shown = captions.Caption(button, caption);
        Check(shown.compare(0, caption.size(), caption) == 0); // a suffix at most
        button = (button + 1) % 4;
        if (caption.empty())
            captions.Reset();
    }
    for (int32_t key = 0; key <= stud::kFunctionKeys + 1; ++key) {
        const int32_t pressed = captions.ButtonOfKey(key);
        Check(pressed >= -1 && pressed < 4);
    }
    return 0;
}
