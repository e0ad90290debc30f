#pragma once
// Texts a table window makes from its description: the title, the class code that keys the
// player's statistics, and the table-information page.
#include <cstdint>

#include "framework/dict.h"
#include "framework/tstring.h"

// "Holdem", "Omaha", "Omaha Hi/Lo", "Badugi", "7 Card", "7 Card Hi/Lo" by table kind 1-18;
// "Holdem" for any other kind.
const char* TableGameName(int32_t kind);

// "name - stakes - game structure - caption".
TString TableTitle(const TString& name, const TString& stakes, int32_t kind, const TString& structure,
                   const TString& caption);

// Five characters: table type ('R', 'P', 'M', 'S'), game letter, structure letter ('S' of a
// fixed-limit code reads 'L'), seat count, and 'S' for a speed tourney ("SPEED" or "TURBO" in
// the name, any case), else 'N'. A missing letter or a seat count past 9 reads '?'.
TString TableClassCode(int32_t tableType, const TString& gameCode, int32_t seats, const TString& name);

struct InfoPageRequest {
    TString screenName;
    TString tableId;
    TString handId;
    TString skinCode;
    TString cageId;
    int32_t ownSeat = -1; // sent only while seated
    bool seated = false;
};

// The fields the table-information page reads.
CDict InfoPageFields(const InfoPageRequest& request);
// The configured page address followed by the fields, URL-encoded.
TString InfoPageAddress(const TString& page, const InfoPageRequest& request);

// The best-hand label: "Your best hand:\n" before the hand on screens above 800 x 600, the
// hand alone on smaller ones, nothing while the setting "ShowBestHand" is off.
TString BestHandText(const TString& hand, bool showBestHand, int32_t screenWidth, int32_t screenHeight);

// A fold message's seat caption from its verb: a hand mucked at the showdown reads "Muck", not
// a fold its player never made; any other verb reads "Fold".
TString FoldCaption(const TString& verb);
