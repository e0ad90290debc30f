#pragma once
// The 7 Card Stud and Stud Hi/Lo table window's game layer: a seat holds up to seven cards,
// face down or up, dealt street by street, with the marks of the high and the low hand under
// them; its labels move beside its cards, and the turn shows around the own cards. It runs
// the game chain with the stud card handlers; the betting-structure windows derive from it.
#include <memory>
#include <string>

#include "games/betting/action_query.h"
#include "games/betting/betting_row.h"
#include "games/betting/hotkey_map.h"
#include "table/game_dispatcher.h"
#include "games/stud/stud_captions.h"
#include "games/stud/stud_card_sprite.h"
#include "games/stud/stud_model.h"
#include "games/stud/stud_seat_labels.h"
#include "table/dialog_table.h"

class C7CardTableDlg : public CDialogTable {
public:
    C7CardTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~C7CardTableDlg() override;

    // The picture, then the window, the seats' card sprites and the ante box's caption;
    // false without a seat model or a picture.
    bool CreateTableWindow();

    bool HasOwnCards() override;
    // Public for the tests that muck one seat's cards.
    void MuckSeatCards(int32_t dealerSeat, int32_t seat) override;
    void ClearSeatCards(int32_t seat) override;
    // The board place of the street's shared card: always the middle one. Not an override: the
    // base's board deal counts its places in the hand's state, which only this window skips.
    int32_t DealCardSlot() const { return stud::kBoardSlot; }
    void ShowTurn(int32_t seat, bool on) override;
    void AdviseAutoPost() override;

    // The best-hand label and the model's text: the hi-lo heading, the high and the low hand.
    virtual void SetBestHandText(const TString& high, const TString& low);
    // The seat's labels and note icon beside its cards, or at the empty chair while it holds
    // none.
    void LayoutSeatLabels(int32_t seat);
    // The street's new cards fly in after the seat's hand line; the avatar then goes and the
    // labels move beside the cards.
    void AnimateDealStreet(int32_t dealerSeat, const stud::StreetDeal& deal);
    // Where the seat's labels begin beside its cards.
    seats::Point LabelPoint(int32_t seat) const;

    // The first count buttons at the fixed points (three), or at the table's points.
    void PlaceActionButtons(int32_t count, bool fixed);
    // The first count buttons side by side from the table's first point.
    void PlaceActionButtonsInRow(int32_t count);

    // The betting layers' row and hooks: the half-pot maximum faces, four fixed-limit keys,
    // the buttons beside the amount box; the captions with the keys that press them; the
    // shown buttons laid out by this window.
    static constexpr betting::Row kBettingRow = {true, 4, {163, 285, 529}};
    void SetHotkeyCaptions(const CQZMessage& query, bool hotkeys, betting::QueryPlan& plan, betting::KeyRecord& keys);
    // The shown buttons' captions again with their keys, buttons 0 to 3 in order.
    void SetHotkeyCaptions();
    void PlaceActionButtons(bool bounded);
    // One button's caption with the key that presses it (the key recorded, the button's text
    // set); the caption with its suffix, or as it was when no row fits. An empty caption does
    // nothing.
    std::string SetActionCaptions(int32_t button, const TString& caption);
    // The same with the shown button's own caption; nothing for a hidden button.
    void SetActionCaptions(int32_t button);

    int32_t DealerSeat() const { return Dispatcher().DealerSeat(); }
    const StudCardSprites* CardSprites() const { return m_cards.get(); }
    const stud::StudModel* Model() const { return m_model.get(); }

protected:
    // The core's card operations, as this game fills them.
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override;
    void MuckAllCards(int32_t dealerSeat) override;
    bool GetSeatHandLine(int32_t seat, std::string& text) override;
    void DealCards(CQZMessage& message);
    void ShowAvatarLayout() override;
    void HideAvatarLayout() override;

private:
    void OnSeatCards(CQZMessage& message);
    void OnShowSeatCards(CQZMessage& message);
    void OnPocketCards(CQZMessage& message);
    void DealPocketCards(const std::vector<stud::StreetDeal>& deal);
    stud::SeatLabelPlaces LabelPlaces(int32_t seat);
    void ShowBestHand(CQZMessage& message);
    void DrawSeatCards(int32_t seat);
    void ShowSeatLabels(int32_t seat);
    bool AvatarsShown();

    std::unique_ptr<stud::StudModel> m_model;
    std::unique_ptr<StudCardSprites> m_cards;
    // What the captions of the buttons so far have taken (Bring In, Bet, Raise).
    stud::ActionCaptions m_captions;
};
