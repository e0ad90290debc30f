#pragma once
// The Badugi table window's game layer: four cards per seat, the player's own cards large in
// the middle where he picks the ones to replace, and the draw with its button, labels and
// answer. It runs the game chain with Badugi's handlers; the betting windows derive from it.
#include <memory>
#include <string>

#include "games/badugi/badugi_card_sprites.h"
#include "games/badugi/badugi_model.h"
#include "games/badugi/draw_controls.h"
#include "games/betting/betting_row.h"
#include "table/game_dispatcher.h"
#include "table/dialog_table.h"

class CBadugiTableDlg : public CDialogTable {
public:
    // "HL" tables show the pot-limit maximum button.
    static constexpr betting::Row kBettingRow = {.halfPotMaximum = true};

    CBadugiTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~CBadugiTableDlg() override;

    // The picture, then the window, the seats' card sprites and the draw controls; false
    // without a seat model or a picture.
    bool CreateTableWindow();

    bool HasOwnCards() override;
    void HideActionButtons() override;

    // The draw answer: the cards chosen go out with the pending query's id ("BUTTON" from the
    // Draw button, "CHECKBOX" from the pre-selection box). The base's answer by action number
    // stays for the betting boxes and the table's automatic answers.
    void SendAction(const TString& source);
    // Arms (blinking, clickable) or disarms the Draw button.
    void StartDrawTimer(bool on);
    // The betting layers' hooks. A draw query is answered at once when the pre-selection box
    // is ticked (true), else the box is cleared and the Draw button armed; any other query
    // disarms the button, so a click on it cannot answer a betting query with a draw.
    bool BettingQueryFirst(QueryKind kind, const CQZMessage& query);
    // F1 with no action button: the visible pre-selection box ticks or clears; false when
    // it is hidden.
    bool FirstKeyWithoutButton();

    int32_t DealerSeat() const { return Dispatcher().DealerSeat(); }
    const badugi::BadugiModel* Model() const { return m_model.get(); }
    const BadugiCardSprites* CardSprites() const { return m_cards.get(); }
    DrawControls* Controls() const { return m_controls.get(); }

protected:
    // The core's card operations, as this game fills them.
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override;
    void MuckSeatCards(int32_t dealerSeat, int32_t seat) override;
    void ClearSeatCards(int32_t seat) override;
    void MuckAllCards(int32_t dealerSeat) override;
    bool GetSeatHandLine(int32_t seat, std::string& text) override;
    void AwardPots(CQZMessage& message);
    intptr_t OnMessage(ui::Message& message) override;
    bool OnMouse(const ui::MouseEvent& event) override;
    void OnTimer(uint32_t id) override;

private:
    bool Live() const { return m_model && m_cards && m_controls; }
    bool IsOwn(int32_t seat) const { return seat >= 0 && seat == OwnSeat(); }

    // The chain's Badugi steps.
    void OnTableState(CQZMessage& message);
    void OnSeatCards(CQZMessage& message);
    void ShowBestHand(CQZMessage& message);
    void OnResetForNewHand();
    void OnShowSeatCards(CQZMessage& message);
    void OnBadugiFold(CQZMessage& message);
    void OnBadugiNewHand(CQZMessage& message);
    void OnBadugiTurn(CQZMessage& message);
    void OnPocketCards(CQZMessage& message);
    void OnDrawResult(CQZMessage& message);
    void OnDrawRound(CQZMessage& message);

    void MarkHandCards(const CQZMessage& message, int32_t seat, bool draw);
    void DealPocketCards(const std::vector<badugi::SeatDraw>& deal);
    void DealOwnCards();
    void DrawSeatCards(int32_t seat);
    void ShowOwnCards();
    void ShowTurn(int32_t seat, bool on);
    void ClearSeatSprites();
    void RefreshPickArea();
    void ClearSelection(bool flags);
    void ToggleCard(int32_t card);
    void ShowSeatDraw(int32_t seat, int32_t drawn);
    void ShowRound(int32_t round);
    void RefreshPreSelect();
    // The draw controls of a hand the player has no part in any more.
    void HideDrawControls();
    // A bet, call, check or fold after a draw: the betting round is on, the draw's controls go.
    void OnBettingAction(const CQZMessage& message);
    void EndDrawRound();

    std::unique_ptr<badugi::BadugiModel> m_model;
    std::unique_ptr<BadugiCardSprites> m_cards;
    std::unique_ptr<DrawControls> m_controls;
    // A draw round runs (announced, or the draw asked for): its controls show until betting resumes.
    bool m_drawing = false;
};
