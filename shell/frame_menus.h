#pragma once
// The frame's bookkeeping for the lobby's menu bar: where each lobby menu item now sits, and
// the web links behind the leaderboard and other-products entries. Plus small text checks the
// frame offers to the sign-up and table windows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/tstring.h"

// Lobby menu item number (0 to 8) to its position in the lobby's menu bar.
class MenuCommandMap {
public:
    static constexpr int kItems = 9;
    // Every item at the position of its number.
    void Init();
    // -1 when the item is not in the bar.
    int Lookup(int item) const;
    // Drops the item; the items after it that are still held move one place to the front.
    void Remove(int item);

private:
    std::map<int, int> m_positions;
};

// Trims the text; when it holds the separator, returns the trimmed part before it and drops
// that part and the separator from the text. Empty, text unchanged, without a separator.
TString NextToken(TString& text, char separator);

struct WebLinkEntry {
    std::string caption;
    uint32_t command = 0;
};

// Command id to page address.
class WebLinkMap {
public:
    static constexpr uint32_t kFirstLeaderboardCommand = 0x809F;
    static constexpr uint32_t kLastLeaderboardCommand = 0x80AC;

    // The leaderboard entries from a count and two ";"-separated lists; an entry needs both a
    // caption and an address. The map is emptied first when the count is above 0.
    std::vector<WebLinkEntry> Build(const TString& countText, TString captions, TString addresses);
    // Empty when the command has no address.
    TString Find(uint32_t command) const;
    void Set(uint32_t command, const TString& address) { m_links[command] = address; }

private:
    std::map<uint32_t, TString> m_links;
};

// The lobby menu's web links: the "Other Products" pages (nothing fills them) and the
// "Leader&boards" entries with their pages.
class FrameWebLinks {
public:
    // Fills the leaderboard entries and their pages; the last good list stays when none fits.
    std::vector<WebLinkEntry> BuildWebLinkMenu(const TString& count, const TString& captions, const TString& addresses);
    const std::vector<WebLinkEntry>& WebLinkMenu() const { return m_menu; }
    // The page of the command in the system browser; nothing for a command of none.
    bool OpenWebPage(uint32_t command) const;
    bool OpenWebLinkById(uint32_t command) const;

private:
    WebLinkMap m_products;
    WebLinkMap m_leaderboards;
    std::vector<WebLinkEntry> m_menu;
};

// Not empty, no blank, exactly one "@", a ".", none of "..", "@." and ".@", no closing ".".
bool IsValidEmailAddress(const TString& text);
// Narrower than 801 and lower than 601 pixels.
bool IsLowResolutionScreen(int width, int height);

// The shipped menu bar: neither "Refer a Friend" nor "Other Products", and the leaderboard page.
void BuildShippedMenus(MenuCommandMap& commands, FrameWebLinks& links);
