#pragma once
// The table's menus and the offers made from them: the options menu, a seat's player menu,
// the commands they give, more chips, the previous hand and the tourney's rebuy offer. Texts
// apart from the window for tests.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/tstring.h"
#include "platform/ui/geometry.h"

class CQZMessage;
class CTable;
class OwnPlayerArea;
class TableHost;
struct TableControls;
struct ZevozOettings;
namespace ui {
class Window;
}

// A player's name in a menu caption: "&" doubled, so it is no mnemonic.
std::string MenuCaptionText(std::string_view text);
// The hand before "P-123" is "P-122"; the text after the first "-" goes, the number after the
// last one counts. An id without "-" is used as it is.
std::string PreviousHandId(const std::string& handId);
// The rebuy or add-on box's text for the price, with the seconds to answer when above 0.
std::string RebuyPromptText(bool addOn, const std::string& price, int seconds);

// What the menus ask of their table window.
class MenusWindow {
public:
    // The menus' and boxes' owner.
    virtual ui::Window& TopWindow() = 0;
    virtual const ZevozOettings& Settings() const = 0;
    virtual CTable* Seats() const = 0;
    virtual bool IsSeated() const = 0;
    virtual int32_t OwnSeat() const = 0;
    // The own chips as the server last gave them, in cents.
    virtual int32_t Amount() const = 0;
    virtual const TString& HandId() const = 0;
    virtual OwnPlayerArea& OwnArea() = 0;
    virtual TableControls WindowControls() const = 0;
    // The sit-down and rebuy entry.
    virtual void SitDown(bool sitDown, int32_t seatOrAmount, int32_t currentAmount) = 0;
    virtual bool SendTableMessage(std::unique_ptr<CQZMessage> message) = 0;

protected:
    ~MenusWindow() = default;
};

class TableMenus {
public:
    TableMenus(MenusWindow& table, TableHost& host) : m_table(table), m_host(host) {}

    // The options pop-up at a screen point, and the player menu of an occupied seat.
    void ShowOptionsMenu(ui::Point screen);
    void ShowPlayerMenu(int32_t seat, ui::Point screen);
    // A command of the menus; false for one they do not give.
    bool OnMenuCommand(uint32_t id);
    void OfferMoreChips();
    void ShowPreviousHand();
    // The hand in the player's hand-history page, shown; false when the page has none.
    bool OpenHandInHistory(const std::string& handId);
    // The multi-table tourney's rebuy or add-on box, with the seconds to answer when above 0.
    void ShowRebuyPrompt(bool addOn, int seconds);
    // The box's answer: 1 yes, 0 no or time-out, -1 as it closes.
    void OnRebuyAnswer(bool addOn, intptr_t answer);
    // A multi-table tourney offers its rebuy (type 206): more chips are its rebuy.
    void SetRebuyOffered(bool offered) { m_rebuyOffered = offered; }
    // The player the notes, buddy and ignore commands act on: the last seat clicked.
    const TString& SelectedPlayer() const { return m_selectedPlayer; }
    void SelectPlayer(const TString& name) { m_selectedPlayer = name; }
    // Not a private table, or the account may sit at private ones.
    bool MayUseTable() const;

private:
    MenusWindow& m_table;
    TableHost& m_host;
    bool m_rebuyOffered = false;
    TString m_selectedPlayer;
};
