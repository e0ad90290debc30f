// The multi-table tourney's rebuy and add-on offer, and the player's answer to it.
#include "table/table_menus.h"

#include <cstdio>

#include "gfx/msg_box.h"
#include "protocol/message_types.h"
#include "table/dialog_table.h"
#include "table/table_layout.h"

using namespace tablelayout;

// Picks one of four wordings by offer and time limit. The countdown sentence appears only when
// seconds is 1 or more: an add-on with 30 names the 30 seconds, and with 0 it asks without a
// limit.
std::string RebuyPromptText(bool addOn, const std::string& price, int seconds)
{
    // snprintf cuts a text that would pass 511 characters and still ends it with a null, so a long
    // price can't overrun the buffer.
    char text[512];
    if (addOn && seconds >= 1)
        std::snprintf(text, sizeof text,
                      "Add-on Period:\n\nFor %s you will get 2,000 additional chips.  You have %d seconds to "
                      "respond.\nNo response is assumed to be \"no thanks.\" Do you wish to make this purchase?",
                      price.c_str(), seconds);
    else if (addOn)
        std::snprintf(text, sizeof text,
                      "Add-on Period:\n\nFor %s you will get 2,000 additional chips.\nDo you wish to make this "
                      "purchase?",
                      price.c_str());
    else if (seconds >= 1)
        std::snprintf(text, sizeof text,
                      "You may Rebuy now:\n\nFor %s you will get 2,000 chips.  You have %d seconds to respond.\nNo "
                      "response is assumed to be \"no thanks.\" Do you wish to make this purchase?",
                      price.c_str(), seconds);
    else
        std::snprintf(text, sizeof text, "For %s you will get 2,000 chips.\nDo you wish to make this purchase?",
                      price.c_str());
    return text;
}

void TableMenus::ShowRebuyPrompt(bool addOn, int seconds)
{
    const std::string text = RebuyPromptText(addOn, ToStd(m_table.Settings().minRebuy), seconds);
    // The box gets the same limit as the text names. Anything below 1 becomes 0 before the cast,
    // since -5 as uint32_t would be a huge number. addOn goes along as 1 or 0.
    QZMessageBox(&m_table, text, addOn ? "Multi-Table tourney Add-on" : "Multi-Table tourney Re-buy",
                 CQZMsgBox::kIconQuestion, seconds >= 1 ? uint32_t(seconds) : 0, kRebuyAnswerMessage, addOn ? 1 : 0,
                 CQZMsgBox::kYesNo, false);
}

void TableMenus::OnRebuyAnswer(bool addOn, intptr_t answer)
{
    // The box reports its answer, then -1 as it closes.
    if (answer == -1)
        return;
    auto message = std::make_unique<CQZMessage>(msgtype::kRebuyPrompt, m_table.Settings().name);
    // A refusal is sent too: 1 gives "1", and 0 gives "0".
    message->Set("RB", answer > 0 ? "1" : "0");
    // AO is set for an add-on alone; a rebuy's message has no such field.
    if (addOn)
        message->Set("AO", "1");
    m_table.SendTableMessage(std::move(message));
}
