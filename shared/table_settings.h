#pragma once
// The description of one table (`ZevozOettings`) that the frame fills from the game server's
// table message (type 6) or a replay's first frames, and every table window copies. Qt-free:
// the table windows and the buy-in dialog link it without the frame.
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

struct ZevozOettings {
    // The name the table's messages carry: the frame, the chat panes and the chat window know
    // the table by it. "N" may differ (the room names its messages by the table's number).
    TString key;
    TString name; // "N"
    TString gameCode; // "ET": game letter and betting structure, "HNL"
    TString structure; // of the game code: "Lim", "PL", "HL", "NL"
    TString stakes; // "S" as sent, "$1/$2"
    int32_t smallBlind = 0; // cents, from "S" when it holds "/"
    int32_t bigBlind = 0;
    int32_t seats = 0; // "M"
    int32_t kind = 0; // 1-18 from the game letter and the seats; 0 for an unknown pair
    // 0 real-money ring, 1 play-money ring, 2 multi-table tourney, 3 single-table tourney.
    int32_t tableType = 1;
    TString minBuyIn; // "NS"
    TString maxBuyIn; // "XS"
    TString minRebuy; // "NR"
    TString maxRebuy; // "XR"
    TString rebuyLimit; // "RT": the most a player may hold at the table to rebuy
    bool vip = false; // "VIP"
    int32_t tourneyId = 0; // "TRNID"; 0 at ring tables
    // The list server's id of the table; the lobby's row gives it, the table message does not.
    TString tableId;
};

// Fills settings from the table message's name and keys. False when the name, "ET" or "QZ" is missing;
// the fields read until then are kept.
[[nodiscard]] bool ParseZevozOettings(const CQZMessage& message, ZevozOettings& settings);
