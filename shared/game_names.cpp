/*
 * Turns three-letter game codes into names and table classes. The first letter picks the game and
 * the other two the betting structure. Two process-wide flags hide some games from the name
 * lookup, but the class numbers do not depend on them. Both flags start off and change only
 * through SetGameSwitches, so switches read from the configuration have no effect until they are
 * passed there.
 */
#include "shared/game_names.h"

#include <atomic>
#include <cstring>

#include "platform/sys/config_store.h"

namespace {

struct Game {
    char letter;
    const char* name;
    bool halfPot; // only these games have a half-pot-limit structure
};
constexpr Game kGames[] = {
    {'H', "Holdem", false}, {'O', "Omaha", false}, {'L', "Omaha Hi/Lo", false},
    {'B', "Badugi", true},  {'S', "7 Card", true}, {'T', "7 Card Hi/Lo", true},
};

struct Structure {
    const char* suffix;
    const char* typeText;
    const char* name;
};
constexpr Structure kStructures[] = {
    {"ST", "Lim", "Limit"},
    {"PL", "PL", "Pot Limit"},
    {"HL", "HL", "1/2 Pot Limit"},
    {"NL", "NL", "No Limit"},
};

// Relaxed order is enough for these flags, as neither announces other data.
std::atomic<bool> g_badugi{false};
std::atomic<bool> g_sevenCard{false};

bool Enabled(char letter)
{
    if (letter == 'B')
        return g_badugi.load(std::memory_order_relaxed);
    if (letter == 'S' || letter == 'T')
        return g_sevenCard.load(std::memory_order_relaxed);
    return true;
}

bool SwitchOn(platform::ConfigKey& key, const char* name)
{
    std::string value;
    // A key that is not open, a failed query or a value other than "1" counts as off.
    return key.IsOpen() && key.QueryValue(name, value) == 0 && value == "1";
}

} // namespace

GameSwitches ReadGameSwitches(platform::ConfigStore& machine, const std::string& deploymentKey)
{
    platform::ConfigKey key;
    key.Open(machine, deploymentKey, false);
    return {SwitchOn(key, "Badugi"), SwitchOn(key, "SevenCard")};
}

void SetGameSwitches(GameSwitches switches)
{
    g_badugi.store(switches.badugi, std::memory_order_relaxed);
    g_sevenCard.store(switches.sevenCard, std::memory_order_relaxed);
}

GameSwitches CurrentGameSwitches()
{
    return {g_badugi.load(std::memory_order_relaxed), g_sevenCard.load(std::memory_order_relaxed)};
}

TString GetGameName(const TString& code, bool full)
{
    if (code.length() != 3 || !Enabled(code[0]))
        return TString();
    for (const Game& game : kGames) {
        if (game.letter != code[0])
            continue;
        for (const Structure& s : kStructures) {
            if (std::memcmp(code.c_str() + 1, s.suffix, 2) != 0)
                continue;
            // A known structure can still be wrong for the game: with full set, "HHL" gives "",
            // while "BHL" gives "Badugi 1/2 Pot Limit" once Badugi is on.
            if (std::strcmp(s.suffix, "HL") == 0 && !game.halfPot)
                return TString();
            if (!full)
                return TString(s.typeText);
            TString name(game.name);
            name.Append(" ", 1);
            name.Append(TString(s.name));
            return name;
        }
    }
    return TString();
}

int ParseGameKind(const TString& code, int seats)
{
    if (code.empty())
        return 0;
    const char* letters = "HOLBST";
    const char* at = std::strchr(letters, code[0]);
    // strchr also finds the terminating zero, so a code that starts with a zero character needs
    // its own test.
    if (!at || code[0] == 0)
        return 0;
    const int game = static_cast<int>(at - letters);
    // Indexes 4 and 5 are the letters S and T, so the order of the letters matters here.
    const int fullTable = game >= 4 ? 8 : 9;
    int column;
    if (seats == fullTable)
        column = 1;
    else if (seats == 6)
        column = 2;
    else if (seats == 2)
        column = 3;
    else
        return 0;
    // Three classes per game: O with 6 seats is 1 * 3 + 2 = 5, and T with 2 seats is 5 * 3 + 3 =
    // 18.
    return game * 3 + column;
}

int ParseTableClass(const TString& text)
{
    if (text == TString("REAL"))
        return 0;
    if (text == TString("MULTITOURNEY"))
        return 2;
    if (text == TString("SINGLETOURNEY"))
        return 3;
    return 1;
}
