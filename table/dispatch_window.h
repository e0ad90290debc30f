#pragma once
// What the dispatcher's own steps draw on the table window: its status and bottom lines, the
// dealer's lines in the table's chat, the dealer's button and the seats' cards. The window gives the dispatcher
// only this.
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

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

protected:
    ~DispatchWindow() = default;
};
