#pragma once
// Names and classes of the three-letter game codes (game letter, betting structure) that the
// lists carry, and the two switches that let the lobby show Badugi and the 7 Card games.
#include <string>

#include "framework/tstring.h"

namespace platform {
class ConfigStore;
}

struct GameSwitches {
    bool badugi = false;
    bool sevenCard = false;
};

// Both off until a deployment turns them on: values "Badugi" and "SevenCard" ("1" on) of the
// deployment key in the machine hive.
GameSwitches ReadGameSwitches(platform::ConfigStore& machine, const std::string& deploymentKey);
// Process-wide, read by merge threads as well as the GUI thread.
void SetGameSwitches(GameSwitches switches);
GameSwitches CurrentGameSwitches();

// The type text ("Lim", "PL", "HL", "NL") or, with full, the display name ("Omaha Pot Limit");
// "" for an unknown code and for a game whose switch is off.
TString GetGameName(const TString& code, bool full);
// Table class 1-18 from the game letter and the seat count (9, 6 or 2; 8, 6 or 2 for the
// 7 Card games); 0 for anything else.
int ParseGameKind(const TString& code, int seats);
// "REAL" 0, "MULTITOURNEY" 2, "SINGLETOURNEY" 3, anything else 1.
int ParseTableClass(const TString& text);
