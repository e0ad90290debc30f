#pragma once
// The advance choices a player ticks while others act ("Check/Fold", "Call any" ...), so that
// the next action query is answered at once. Six boxes at fixed-limit tables, three at pot-
// and no-limit tables (the amount is entered with the betting controls there). The boxes'
// captions, visibility and ticks live here; the window's check boxes show them.
#include <array>
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

class ActionChoiceRules {
public:
    static constexpr int32_t kFixedLimitBoxes = 6;
    static constexpr int32_t kPotLimitBoxes = 3;

    // The choices.
    static constexpr int32_t kNoneYet = -1;
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kFold = 1;
    static constexpr int32_t kCheckFold = 2;
    static constexpr int32_t kCheck = 3;
    static constexpr int32_t kCall = 4;
    static constexpr int32_t kCallAny = 5; // "Check/Call" without an amount to call
    static constexpr int32_t kRaise = 6; // "Bet" or "Raise"
    static constexpr int32_t kRaiseAny = 7;

    struct Box {
        TString caption;
        bool visible = false;
        bool checked = false;
    };

    // Six boxes for game codes ending "ST" (fixed limit), three for the others.
    static int32_t BoxCountForGame(const TString& gameCode);
    explicit ActionChoiceRules(int32_t boxCount);

    // Unchecks and hides every box; no choice yet.
    void Reset();
    // Re-labels the boxes from the amount to call "C" and, for six boxes, the bet or raise
    // amount "R", and drops choices the new amounts make stale; a missing key resets.
    void Update(const CQZMessage& message, bool betFlag, bool hotkeys);
    // -1 nothing; 0 the first action (fold), 1 the second (check or call), 2 the third.
    int32_t GetAnswerClass() const;
    int32_t ChoiceFromBox(int32_t box, bool betFlag) const;
    // The rank counts visible boxes only; no visible box there gives kNone.
    int32_t ChoiceFromRank(int32_t rank, bool betFlag) const;
    void SetChoice(int32_t index, bool byBox);
    // A box clicked (index 0.., set = its new state) or a hotkey F1..F4 (index 0..3, set
    // true); true when a visible box took it.
    bool UpdateChoices(int32_t index, bool set, bool fromClick);
    // Adds or removes the hotkey suffixes of the visible boxes.
    void BuildHotkeyLabels(bool on);

    int32_t BoxCount() const { return m_count; }
    bool FixedLimit() const { return m_count == kFixedLimitBoxes; }
    // Null outside the boxes.
    const Box* GetBox(int32_t box) const { return box >= 0 && box < m_count ? &m_boxes[size_t(box)] : nullptr; }
    int32_t Choice() const { return m_choice; }
    int32_t LastCall() const { return m_lastCall; }

private:
    // The box at a rank among the visible ones; -1 when there is none.
    int32_t BoxAtRank(int32_t rank) const;
    void UncheckAll();

    int32_t m_count;
    std::array<Box, kFixedLimitBoxes> m_boxes;
    int32_t m_choice = kNoneYet;
    bool m_betToCall = false;
    int32_t m_lastCall = 0;
    int32_t m_lastRaise = 0;
    bool m_betFlag = false;
};

// The action (1..3) that an answer class answers at an action query, when the query offers
// it (its letter "a", "b" or "c" is present); 0 otherwise.
int32_t PreActionAnswer(int32_t answerClass, const CQZMessage& query);
