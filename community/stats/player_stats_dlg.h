#pragma once
// The player's own statistics for one kind of game, chosen with four drop-down lists. The
// window is made on first use, hidden rather than closed, and shows the figures of the
// statistics file it is given.
#include <array>
#include <map>
#include <string>

#include "community/core/stats_choices.h"
#include "platform/ui/window.h"

class CGameStatsFile;
class CStaticLabel;
namespace ui {
class ComboBox;
}

class CPlayerStatsDlg : public ui::Window {
public:
    enum : uint32_t {
        kMoneyType = 1158,
        kGame = 1160,
        kStructure = 1159,
        kSeats = 1161,
        kReset = 1153,
        kRefresh = 1252,
        kClose = 1271,
        // Values.
        kSince = 1253,
        kHands = 1255,
        kGamesWon = 1256,
        kFlopsSeen = 1257,
        kShowdownsWon = 1258,
        kWinsIfFlopSeen = 1259,
        kFirstAction = 1260, // fold, check, call, bet, raise, re-raise
        kFirstFold = 1266, // pre-flop, flop, turn, river, no fold
    };

    CPlayerStatsDlg(CGameStatsFile& file, bool badugi, bool sevenCard);
    ~CPlayerStatsDlg() override;

    // Shows the figures of the lists' kind of game, or hides the window.
    void ShowForPlayer(bool show);
    // The lists show the table's kind of game as far as they hold it; the figures are those
    // of the code itself.
    void ShowForGame(const std::string& code, bool show);
    // The games the lists offer, as the deployment's switches have them now; refilled when
    // they differ from those the window was made with (it is made before the settings load).
    void OfferGames(bool badugi, bool sevenCard);
    // After a log-in: the lists where the statistics file keeps them.
    void RestoreSelections();
    // The code of the lists' entries; their positions go into the statistics file.
    std::string GetSelectedCode();
    void FillStats(const std::string& code);

    // What a value label shows, for tests.
    std::string ValueText(uint32_t id) const;
    ui::ComboBox& List(StatsList list) { return *m_lists[list]; }

protected:
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    bool OnClose() override;

private:
    void BuildControls();
    void FillLists();
    // The drop-downs show the choices' positions.
    void ShowChoices();
    void SetCaption();

    CGameStatsFile& m_file;
    bool m_badugi;
    bool m_sevenCard;
    StatsChoices m_choices;
    std::array<ui::ComboBox*, kStatsListCount> m_lists{};
    std::map<uint32_t, CStaticLabel*> m_values;
};
