#pragma once
// The table window for every game until the game layers exist: the family's seat model and
// the least of each game operation that shows a table and its cards.
#include <array>

#include "table/dialog_table.h"
#include "table/stand_in_betting.h"

class PlainTableWindow : public CDialogTable {
public:
    PlainTableWindow(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);

    // The family's seat model by the game code's letter: H Hold'em; O, L, B four cards; S, T
    // seven cards. Null for any other letter or a kind without seats.
    static std::unique_ptr<CTable> MakeSeatModel(const ZevozOettings& settings);

    bool HasNoAdvanceAction() override { return true; }
    bool HasOwnCards() override;
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override;
    void MuckSeatCards(int32_t dealerSeat, int32_t seat) override;
    void MuckAllCards(int32_t dealerSeat) override;
    bool GetSeatHandLine(int32_t seat, std::string& text) override;
    bool OnGameMessage(CQZMessage& message) override;
    void OnUserAmount(int32_t, int32_t) override {}

    // The betting layers' stand-in: the query's buttons, or the ticked pre-action at once.
    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& message) override;
    bool OnActionHotkey(int32_t index) override;
    void OnPreActionBox(int32_t box, bool checked) override;
    CTableActionChoice& PreActions() { return m_betting.Choices(); }

    // How many cards a hand of this game holds (2, 4 or 7).
    int32_t HandCards() const { return m_handCards; }

private:
    void DrawSeatCards(int32_t seat);
    // Each seat's cards under the prefix the format makes of its number ("SEAT%dCARD").
    void LoadEverySeatsCards(CQZMessage& message, const char* prefixFormat);
    GfxLayerStack* CardSprite(int32_t seat);

    int32_t m_handCards;
    StandInBetting m_betting;
    std::array<GfxLayerStack*, 9> m_cardSprites = {};
};
