/*
 * Adds a function-key suffix to button captions and remembers which button each key presses.
 * Repeated bets and raises move to other keys, so the result depends on call order and a new set
 * of captions starts with Reset.
 */
#include "games/stud/stud_captions.h"

namespace stud {
namespace {

bool Has(const std::string& caption, const char* part)
{
    return caption.find(part) != std::string::npos;
}

} // namespace

void ActionCaptions::Reset()
{
    *this = ActionCaptions();
}

int32_t ActionCaptions::KeyOf(const std::string& c)
{
    // "Check/Fold" is matched here, before the "Check" row below, or it would get F2.
    if (c == "Fold" || c == "Check/Fold" || c == "Lost, muck" || c == "Waiting list" || Has(c, "Post"))
        return 1;
    if (Has(c, "Check") || Has(c, "Sit out") || Has(c, "Show"))
        return 2;
    if (Has(c, "Bring In"))
        return m_bringIns++ == 0 ? 2 : 3;
    if (Has(c, "Bet"))
        return m_bets++ == 0 ? 3 : 5;
    if (Has(c, "Raise")) {
        // The first raise gets F3, the second F5 and a third no key.
        const int32_t seen = m_raises++;
        return seen == 0 ? 3 : seen == 1 ? 5 : 0;
    }
    if (Has(c, "Call") && !Has(c, "Call Any"))
        return 4;
    return 0;
}

std::string ActionCaptions::Caption(int32_t button, const std::string& caption)
{
    if (caption.empty())
        return caption;
    const int32_t key = KeyOf(caption);
    if (key == 0)
        return caption;
    m_buttons[size_t(key)] = button;
    return caption + " (F" + std::to_string(key) + ")";
}

int32_t ActionCaptions::ButtonOfKey(int32_t key) const
{
    return key >= 1 && key <= kFunctionKeys ? m_buttons[size_t(key)] : -1;
}

} // namespace stud
