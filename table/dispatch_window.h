#pragma once
// What the dispatcher's own steps draw on the table window: its status and bottom lines, the
// dealer's lines in the table's chat, the dealer's button and the seats' cards, and the few
// reads its prologue and core steps take. The window gives the dispatcher only this.
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

class CControlDlg;
class CTable;
class OwnPlayerArea;
namespace handstate {
class TableHandState;
}

class DispatchWindow {
public:
    // The prologue's first step: true (and the line cleared) once the status time ran out.
    virtual bool ClearExpiredStatus() = 0;
    // A play-by-play line ("_D" with its code "_L") for the table's chat.
    virtual void AppendDealerLine(const TString& text, int32_t code) = 0;
    // Type 2: the button leaves the previous dealer's seat and travels to the new dealer's;
    // the dispatcher then makes the new seat the dealer.
    virtual void OnTableMsg2(int32_t previous, int32_t seat) = 0;
    // Type 47's text on the line under the table.
    virtual void SetBottomLine(const TString& text) = 0;
    // A seat's cards from the message's fields under the prefix ("U3C"), as the game reads them.
    virtual void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) = 0;

    // Null before the game gave its seats, or before the table's first state.
    virtual CTable* Seats() const = 0;
    virtual handstate::TableHandState* Hand() const = 0;
    // False once the close sequence began: the prologue drops what comes.
    virtual bool IsAccepting() const = 0;
    virtual bool IsSeated() const = 0;
    virtual int32_t OwnSeat() const = 0;
    // Type 18 goes to the own-player area; chat lines to the side panel (null when none).
    virtual OwnPlayerArea& OwnArea() = 0;
    virtual CControlDlg* SidePanel() const = 0;

protected:
    ~DispatchWindow() = default;
};
