/*
 * Keeps one advance choice together with the ticks that show it. Update() reads the amounts of a
 * message, rewrites captions and visibility, then carries the earlier choice over or drops it.
 * UpdateChoices() takes a click by box number, or a key by its rank among the visible boxes, and
 * stores the choice that GetAnswerClass() and then PreActionAnswer() turn into an answer. What a
 * click or key means depends on the state the last Update() left, so that has to run first.
 */
#include "table/model/action_choice_rules.h"

#include <algorithm>
#include <climits>

#include "framework/amount.h"

namespace {

constexpr char kHotkeyMark[] = " (F";

TString Caption(const char* text, bool hotkeys, const char* suffix)
{
    return hotkeys ? TString::ConcatCStr(TString(text), suffix) : TString(text);
}

TString CaptionWith(const char* text, const TString& amount, bool hotkeys, const char* suffix)
{
    TString caption(text);
    caption.Append(amount);
    return hotkeys ? TString::ConcatCStr(caption, suffix) : caption;
}

// Everything from the mark on goes, so "Fold (F1)" becomes "Fold"; a caption without the mark
// stays as it is.
void CutHotkey(TString& caption)
{
    const uint32_t at = caption.Find(kHotkeyMark, 0, sizeof(kHotkeyMark) - 1);
    if (at != TString::npos)
        caption.Erase(at);
}

} // namespace

int32_t ActionChoiceRules::BoxCountForGame(const TString& gameCode)
{
    const uint32_t n = gameCode.length();
    return n >= 2 && gameCode.CompareAt(n - 2, 2, "ST", 2) == 0 ? kFixedLimitBoxes : kPotLimitBoxes;
}

ActionChoiceRules::ActionChoiceRules(int32_t boxCount)
    : m_count(boxCount == kFixedLimitBoxes ? kFixedLimitBoxes : kPotLimitBoxes)
{}

void ActionChoiceRules::UncheckAll()
{
    for (Box& box : m_boxes)
        box.checked = false;
}

void ActionChoiceRules::Reset()
{
    for (Box& box : m_boxes) {
        box.checked = false;
        box.visible = false;
    }
    m_choice = kNoneYet;
    m_lastCall = 0;
    m_lastRaise = 0;
}

void ActionChoiceRules::Update(const CQZMessage& message, bool betFlag, bool hotkeys)
{
    TString callText;
    TString raiseText;
    // Three boxes do without "R", so for them a missing "C" alone resets.
    if (!message.Get("C", callText) || (FixedLimit() && !message.Get("R", raiseText))) {
        Reset();
        return;
    }
    const int32_t call = ParseAmountStr(callText);
    const int32_t raise = FixedLimit() ? ParseAmountStr(raiseText) : 0;
    const bool toCall = call > 0;
    Box* b = m_boxes.data();

    // Without an amount to call, F1 belongs to Check/Fold, so Fold shows no key.
    b[0] = {toCall ? Caption("Fold", hotkeys, " (F1)") : TString("Fold"), true, false};
    b[1] = {Caption("Check/Fold", hotkeys, " (F1)"), !toCall, false};
    b[2] = {toCall ? CaptionWith("Call ", callText, hotkeys, " (F4)") : Caption("Check", hotkeys, " (F2)"), true,
            false};
    if (FixedLimit()) {
        b[3] = toCall ? Box{"Call any", raise > 0, false} : Box{Caption("Check/Call", hotkeys, " (F4)"), true, false};
        if (!toCall && !betFlag) {
            b[4].caption = hotkeys ? CaptionWith("Bet ", raiseText, true, " (F3)") : TString("Bet");
        } else {
            // The caption names the raise on top of the call: R 300 with C 100 gives 200. The
            // subtraction runs in 64 bits because two extreme 32-bit amounts could overflow.
            const int64_t more = std::clamp<int64_t>(int64_t(raise) - call, INT32_MIN, INT32_MAX);
            b[4].caption =
                hotkeys ? CaptionWith("Raise ", FormatCents(int32_t(more)), true, " (F3)") : TString("Raise");
        }
        b[4].visible = raise > 0;
        b[5] = {"Raise any", raise > 0, false};
    }

    // The earlier choice is fitted to the new amounts. Facing a bet, Check/Fold becomes Fold,
    // Check lapses, and Call lapses when its amount differs, so a tick for 100 does not call 300.
    // Call any turns into Call when no raise is left, as its box is then hidden; this comes after
    // the amount test, which could otherwise drop it.
    int32_t choice = m_choice;
    if (choice == kCheckFold && toCall)
        choice = kFold;
    if (toCall) {
        if (choice == kCheck)
            choice = kNone;
        if (choice == kCall && call != m_lastCall)
            choice = kNone;
        if (FixedLimit() && choice == kCallAny && raise == 0)
            choice = kCall;
    }
    b[0].checked = choice == kFold;
    b[1].checked = choice == kCheckFold;
    b[2].checked = choice == (toCall ? kCall : kCheck);
    if (FixedLimit()) {
        b[3].checked = choice == kCallAny;
        // A raise is tied to its amount and lapses when that changes, while Raise any outlasts new
        // amounts as long as its box is visible.
        if (choice == kRaise && (raise != m_lastRaise || !b[4].visible))
            choice = kNone;
        b[4].checked = choice == kRaise;
        if (choice == kRaiseAny && !b[5].visible)
            choice = kNone;
        b[5].checked = choice == kRaiseAny;
    }
    m_choice = choice == kNoneYet ? kNone : choice;
    m_betToCall = toCall;
    m_lastCall = call;
    m_lastRaise = raise;
    m_betFlag = betFlag;
}

int32_t ActionChoiceRules::GetAnswerClass() const
{
    switch (m_choice) {
    case kFold: return 0;
    case kCheckFold:
    case kCheck:
    case kCall: return 1;
    case kCallAny: return FixedLimit() ? 1 : -1;
    case kRaise:
    case kRaiseAny: return FixedLimit() ? 2 : -1;
    default: return -1;
    }
}

int32_t ActionChoiceRules::ChoiceFromBox(int32_t box, bool betFlag) const
{
    if (box < 0 || box >= m_count)
        return kNone;
    if (box == 2)
        return betFlag ? kCall : kCheck;
    // Past the call box the choices skip the call: 3 Check/Call, 4 Bet/Raise, 5 Raise any.
    return box < 2 ? box + 1 : box + 2;
}

// Counts the rank down over the visible boxes: when only Check/Fold is hidden, rank 1 lands on box
// 2. A negative rank never enters the loop.
int32_t ActionChoiceRules::BoxAtRank(int32_t rank) const
{
    for (int32_t box = 0; box < m_count && rank >= 0; ++box) {
        if (m_boxes[size_t(box)].visible && rank-- == 0)
            return box;
    }
    return -1;
}

int32_t ActionChoiceRules::ChoiceFromRank(int32_t rank, bool betFlag) const
{
    const int32_t box = BoxAtRank(rank);
    if (box < 0)
        return kNone;
    if (rank == 2)
        return betFlag ? kCall : kCheck;
    // With an amount to call Check/Fold is hidden, so rank 3 is box 4, the raise; with none it is
    // box 3.
    if (FixedLimit() && rank == 3)
        return m_betToCall ? kRaise : kCallAny;
    if (FixedLimit() && rank == 4 && !m_betToCall)
        return kRaise;
    return box + 1;
}

void ActionChoiceRules::SetChoice(int32_t index, bool byBox)
{
    m_choice = byBox ? ChoiceFromBox(index, m_betFlag) : ChoiceFromRank(index, m_betFlag);
}

bool ActionChoiceRules::UpdateChoices(int32_t index, bool set, bool fromClick)
{
    if (fromClick) {
        const Box* clicked = GetBox(index);
        if (!clicked || !clicked->visible)
            return false;
        UncheckAll();
        if (!set) {
            m_choice = kNoneYet;
            return true;
        }
        m_boxes[size_t(index)].checked = true;
        SetChoice(index, true);
        return true;
    }

    if (index < 0 || index > 3)
        return false;
    // Three boxes have no raise for F3, and F4 stands for Call, so it counts only while an amount
    // to call hides Check/Fold.
    if (!FixedLimit()) {
        const bool foldOnly = m_boxes[0].visible && !m_boxes[1].visible;
        if (index == 2 || (index == 3 && !foldOnly))
            return false;
    }
    // Ranks for F1 to F4. With an amount to call, F4 gives rank 1, which is box 2, and F2 gives
    // -1, no box.
    static constexpr int32_t kRankNoCall[4] = {1, 2, 4, 3};
    static constexpr int32_t kRankToCall[4] = {0, -1, 3, 1};
    const int32_t rank = (m_betToCall ? kRankToCall : kRankNoCall)[index];
    const int32_t box = BoxAtRank(rank);
    // A key without a box to tick changes nothing: no choice may stand without its tick.
    if (box < 0)
        return false;
    // Read before the ticks are cleared, because a second press of the same key takes the choice
    // back.
    const bool wasChecked = m_boxes[size_t(box)].checked;
    UncheckAll();
    if (wasChecked) {
        m_choice = kNone;
    } else {
        m_boxes[size_t(box)].checked = true;
        SetChoice(rank, false);
    }
    return true;
}

void ActionChoiceRules::BuildHotkeyLabels(bool on)
{
    static constexpr const char* kSuffixToCall[kFixedLimitBoxes] = {" (F1)", nullptr, " (F4)",
                                                                    nullptr, " (F3)", nullptr};
    static constexpr const char* kSuffixNoCall[kFixedLimitBoxes] = {nullptr, " (F1)", " (F2)",
                                                                    " (F4)", " (F3)", nullptr};
    for (int32_t i = 0; i < m_count; ++i) {
        Box& box = m_boxes[size_t(i)];
        if (!box.visible)
            continue;
        // Cut first, so that turning the keys on twice never doubles a suffix.
        CutHotkey(box.caption);
        const char* suffix = (m_betToCall ? kSuffixToCall : kSuffixNoCall)[i];
        if (on && suffix)
            box.caption = TString::ConcatCStr(box.caption, suffix);
    }
}

// The range test comes first because the class indexes the letters; class 1 looks for "b" and
// answers 2.
int32_t PreActionAnswer(int32_t answerClass, const CQZMessage& query)
{
    static constexpr const char* kLetters[3] = {"a", "b", "c"};
    TString caption;
    if (answerClass < 0 || answerClass > 2 || !query.Get(kLetters[answerClass], caption))
        return 0;
    return answerClass + 1;
}
