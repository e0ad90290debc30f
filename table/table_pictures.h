#pragma once
// What a table shows of its money and its players: each seat's bet as up to four chip
// stacks with the amount beside them, the pots as stacks, the total-pot label, and each
// seat's avatar. The window forwards to it; when each picture changes is the window's call.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gfx/canvas.h"
#include "gfx/event_kinds.h"
#include "table/chip_factory.h"
#include "table/model/seat_model.h"

struct TablePictureOptions {
    bool showTotalPot = true;
    bool showAvatars = true;
    std::string currency = "$";
};

// Where the window's layout puts the pots' stacks and the total-pot label.
struct PotLayout {
    std::array<seats::StackPoint, 6> mainPot;
    std::array<std::array<seats::StackPoint, 4>, 2> sidePots;
    ui::Rect totalLabel;
};

class CTablePictures {
public:
    static constexpr int32_t kBetStacks = 4;
    static constexpr int32_t kPotStacks = 6;
    static constexpr int32_t kSidePots = 2;
    static constexpr int32_t kSidePotStacks = 4;
    // A number 0..14 for seats whose occupant has no avatar of its own.
    using RandomAvatar = std::function<int32_t()>;

    CTablePictures(GfxCanvas& canvas, CTable& seats, CChipFactory& chips, RandomAvatar random);

    // Takes the sprites and labels from the canvas: every seat's stacks at its stack points,
    // its bet label and avatar picture, the pots' stacks and the total-pot label.
    void Build(const PotLayout& layout, const ui::Font* font);
    void SetOptions(const TablePictureOptions& options) { m_options = options; }
    // An amount as the table's labels read it: with the currency sign of a real-money table.
    TString AmountText(int32_t amount) const;
    // Whether a placed bet amount pulses ("AnimateBetAmounts"); without a rule it never does.
    void SetPulseRule(std::function<bool()> wanted) { m_pulseWanted = std::move(wanted); }

    void DrawSeatBet(int32_t seat, int32_t amount, int32_t perStack);
    // Places the seat's bet label beside the stacks given (stack k at the seat's stack point k)
    // and fills it, at once or as a step of the group; hidden without an amount or a stack.
    void AnimateBetAmount(int32_t seat, int32_t amount, std::span<CQZBitmap* const> stacks,
                          EventGroup* group = nullptr);
    // Pot 0 is the main pot (six stacks), pots 1 and 2 the side pots (four); others draw nothing.
    void DrawPotChips(int32_t pot, int32_t amount);
    // The amount's stacks appear at the seat's pot stacks as steps of the group.
    void AnimatePotChips(int32_t seat, int32_t amount, EventGroup* group);
    int32_t CountPotStacks(int32_t amount) const;
    void SetPotShare(int32_t seat, int32_t amount);
    void UpdateTotalPot();
    void ResetTablePictures();
    // hidden: the window's rule that the seat's avatar must not show now.
    void SetSeatAvatar(int32_t seat, int32_t avatar, bool hidden = false);

    GfxLayerStack* BetStack(int32_t seat, int32_t i) const;
    GfxLayerStack* SeatPotStack(int32_t seat, int32_t i) const;
    GfxLayerStack* PotStack(int32_t pot, int32_t i) const;
    GfxLabel* BetLabel(int32_t seat) const;
    // Hides the seat's amount and stops its pulse, whose end would show the amount again.
    void HideBetLabel(int32_t seat);
    // "ShowBetAmounts" changed: the amounts of the seats' bets show again, or all hide.
    void ShowBetLabels(bool on, int32_t seatCount);
    // A seat's amount whose place lies on the given rectangle (the status banner while it
    // tells who wins what) stays hidden until the rectangle is taken away; empty: none.
    void SetLabelKeepOut(const ui::Rect& rect);
    GfxLabel* TotalLabel() const { return m_total; }
    // The caption over the total, which reads only while the total shows.
    void SetTotalCaption(GfxLabel* caption, const TString& text);

private:
    struct SeatSprites {
        std::array<GfxLayerStack*, kBetStacks> bets = {};
        std::array<GfxLayerStack*, kPotStacks> pot = {};
        GfxLabel* betLabel = nullptr;
        bool keptOut = false; // hidden by the keep-out rectangle, to show again when it goes
        int32_t bet = 0;
        int32_t potShare = 0;
    };
    GfxLabel* TakeLabel(const ui::Font* font);
    GfxLayerStack* TakeStack(const seats::StackPoint& at);
    void PulseBetLabel(int32_t seat, GfxLabel& label, EventGroup* group);
    SeatSprites* Sprites(int32_t seat);
    void ApplyKeepOut(int32_t seat);

    GfxCanvas& m_canvas;
    CTable& m_seats;
    CChipFactory& m_chips;
    RandomAvatar m_random;
    TablePictureOptions m_options;
    std::array<SeatSprites, seats::kPlaceCount> m_sprites;
    std::array<GfxLayerStack*, kPotStacks> m_mainPot = {};
    std::array<std::array<GfxLayerStack*, kSidePotStacks>, kSidePots> m_sidePots = {};
    GfxLabel* m_total = nullptr;
    GfxLabel* m_totalCaption = nullptr;
    TString m_totalCaptionText;
    std::function<bool()> m_pulseWanted;
    ui::Rect m_keepOut{};
    std::array<GfxEventHandle, seats::kPlaceCount> m_pulses;
};

// A caption over an amount reads only with the amount: over an empty row it would name a sum
// that is not there.
void ShowCaption(GfxLabel* caption, const TString& text, bool withAmount);
