#pragma once
// The middle of a table's scene: the board's five card slots with the cards' flights, the pot
// box, the pots' chips and captions, and the chips' way into the pots and out to the winners.
// The window applies each message to the hand's state and hands the board what to draw.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/tstring.h"
#include "gfx/event.h"
#include "gfx/image_set.h"
#include "platform/ui/geometry.h"

class CChipFactory;
class CTable;
class CTablePictures;
class EventGroup;
class GfxCanvas;
class GfxLabel;
class GfxLayerStack;
class SeatDisplay;
class TableHost;
class TableTimers;
namespace handstate {
struct AwardPlan;
struct CollectPlan;
class TableHandState;
} // namespace handstate
namespace ui {
class Font;
} // namespace ui

// What the board reads of its table window: the scene and its pictures, the seats, the hand's
// state, the display options, and the seats' round.
class BoardWindow {
public:
    virtual GfxCanvas* Scene() const = 0;
    virtual CTablePictures* Pictures() const = 0;
    virtual CTable* Seats() const = 0;
    virtual handstate::TableHandState* Hand() const = 0;
    virtual TableTimers& Timers() = 0;
    virtual SeatDisplay& SeatView() = 0;

protected:
    ~BoardWindow() = default;
};

class BoardDisplay {
public:
    static constexpr int32_t kPointCount = 23;
    // A scene label taken for the board: its rectangle, font, text, shown or not, alignment.
    using LabelMaker = std::function<GfxLabel*(const ui::Rect&, const ui::Font*, const char*, bool, int)>;

    BoardDisplay(BoardWindow& table, TableHost& host, CChipFactory& chips, GfxImageSet* images);
    BoardDisplay(const BoardDisplay&) = delete;
    BoardDisplay& operator=(const BoardDisplay&) = delete;

    // The pots' and board's points (tablelayout::kPoints unless a game moved some before the
    // sprites are placed); the pots' flights follow them.
    void SetLayoutPoint(int32_t index, ui::Point at);
    ui::Point LayoutPoint(int32_t index) const;

    // The card slots, the pot box and the pots' pictures on the scene.
    void CreateSprites(const ui::Font* stackFont, const ui::Font* totalFont, const char* currency);
    // The pot box's captions (before the seats' rows) and the pots' amounts (after them).
    void CreatePotCaptions(const LabelMaker& take, const ui::Font* font);
    void CreatePotAmounts(const LabelMaker& take, const ui::Font* font);

    // ---- The board's cards ----
    // A dealt card flies from the seat's card origin to board slot 0..4 and shows there.
    void AnimateDealCard(int32_t seat, int32_t slot, int32_t card);
    // The board slot shows the card at once; no card hides it.
    void SetCardPicture(int32_t slot, int32_t card);
    void ClearCards();
    // Every board card flies back to the seat's marker point and is hidden.
    void AnimateCardsToMarker(int32_t seat);
    GfxLayerStack* CardSlot(int32_t slot) const;

    // ---- The pots ----
    // The pots' chips and the active pot's amount as the hand's state holds them.
    void SetPots(const std::vector<int32_t>& pots);
    // A table state's pots: all of them drawn afresh, the side-pot blocks' amounts with their
    // chips; what the state left out holds nothing.
    void SetPotsFromState(const std::vector<int32_t>& pots);
    // The bets flown into the pots, a new side pot moving the last one aside first.
    void AnimateCollect(const handstate::CollectPlan& plan);
    // The pots flown to their winners, after a pause.
    void AnimateAward(const handstate::AwardPlan& plan, uint32_t delayMs);
    // The captions back to the new hand's: no pot, no amounts.
    void ResetPots();
    // The active pot's amount in the pot box, under its caption; none hides both.
    void ShowMainPot(const TString& amountText);
    // "ShowSidePots": the side pots' amounts show while they hold one.
    void ApplySidePotOption();
    // The pot box stands only under a caption it holds: an empty frame offers a pot there is not.
    void FollowCaptions();
    // The pot captions over the board: the active pot's caption and amount, the total's two.
    GfxLabel* PotLabel(int index) const
    {
        return index >= 0 && index < int(m_potLabels.size()) ? m_potLabels[size_t(index)] : nullptr;
    }
    GfxLayerStack* PotBox() const { return m_potBox; }
    // The amounts beside the pots' chips: 0 the middle's, 1 and 2 the left and right side-pot blocks'.
    GfxLabel* PotAmountLabel(int index) const
    {
        return index >= 0 && index < int(m_potAmounts.size()) ? m_potAmounts[size_t(index)] : nullptr;
    }

private:
    // A winner's chips fly from the pot (-1: the main pot) to the seat in the group.
    void AnimatePotToWinner(int32_t seat, int32_t pot, int32_t amount, EventGroup* group);
    ui::Point BlockPoint(int32_t pot, int32_t stack) const;
    bool CollectSoundOn() const;

    BoardWindow& m_table;
    TableHost& m_host;
    CChipFactory& m_chips;
    GfxImageSet* m_images;
    std::array<ui::Point, kPointCount> m_layoutPoints;
    // Scene objects; the canvas owns them.
    std::array<GfxLayerStack*, 5> m_cardSlots = {};
    GfxLayerStack* m_potBox = nullptr;
    std::array<GfxLabel*, 4> m_potLabels = {};
    std::array<GfxLabel*, 3> m_potAmounts = {};
    // Board card flights.
    std::array<GfxEventHandle, 5> m_slotFlights;
    std::array<GfxImageId, 5> m_slotPending = {kNoImage, kNoImage, kNoImage, kNoImage, kNoImage};
};
