/*
 * Keeps the lobby menu's positions and the web pages behind its entries, and holds small text and
 * size checks. Build cuts its caption and address lists in step with NextToken and files each page
 * under a command id, which Find later resolves for OpenAddress. BuildShippedMenus takes entries
 * out of a map that Init must have filled, since Remove ignores an item that is not held.
 */
#include "shell/frame_menus.h"

#include <algorithm>
#include <cstdlib>

#include "shell/brand_texts.h"
#include "shell/open_address.h"

namespace {

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For "  ab " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    // Only blanks are cut, not tabs.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

void MenuCommandMap::Init()
{
    m_positions.clear();
    for (int item = 0; item < kItems; ++item)
        m_positions[item] = item;
}

int MenuCommandMap::Lookup(int item) const
{
    const auto it = m_positions.find(item);
    return it == m_positions.end() ? -1 : it->second;
}

void MenuCommandMap::Remove(int item)
{
    // Without this return, removing an item twice would shift the later ones a second time.
    if (m_positions.erase(item) == 0)
        return;
    // Walks item numbers, not positions, and skips items already gone. After Init, Remove(4) puts
    // item 5 at 4 and item 8 at 7; Remove(5) then puts item 6 at 4 and item 8 at 6.
    for (int later = item + 1; later < kItems; ++later) {
        const auto it = m_positions.find(later);
        if (it != m_positions.end())
            --it->second;
    }
}

TString NextToken(TString& text, char separator)
{
    std::string s = Trim(ToStd(text));
    text = TString(s);
    const size_t at = s.find(separator);
    // The last piece needs a closing separator to count: "a;b" yields "a", and the next call
    // yields nothing and leaves "b".
    if (s.empty() || at == std::string::npos)
        return TString();
    text = TString(s.substr(at + 1));
    return TString(Trim(s.substr(0, at)));
}

std::vector<WebLinkEntry> WebLinkMap::Build(const TString& countText, TString captions, TString addresses)
{
    std::vector<WebLinkEntry> entries;
    const long count = std::strtol(countText.c_str(), nullptr, 10);
    // Text that is not a number parses as 0 and returns here, before the clear, so the earlier
    // pages stay.
    if (count <= 0)
        return entries;
    m_links.clear();
    // The id range holds 0x80AC - 0x809F + 1 = 14 entries; a larger count is cut to that.
    const long limit = std::min<long>(count, kLastLeaderboardCommand - kFirstLeaderboardCommand + 1);
    for (long k = 0; k < limit; ++k) {
        const TString caption = NextToken(captions, ';');
        const TString address = NextToken(addresses, ';');
        if (caption.empty() || address.empty())
            continue;
        // The id follows the place in the lists, not the number of entries kept: if the second
        // pair is incomplete, the third still gets 0x80A1.
        const uint32_t command = kFirstLeaderboardCommand + uint32_t(k);
        entries.push_back({ToStd(caption), command});
        m_links[command] = address;
    }
    return entries;
}

TString WebLinkMap::Find(uint32_t command) const
{
    const auto it = m_links.find(command);
    return it == m_links.end() ? TString() : it->second;
}

std::vector<WebLinkEntry> FrameWebLinks::BuildWebLinkMenu(const TString& count, const TString& captions,
                                                          const TString& addresses)
{
    auto entries = m_leaderboards.Build(count, captions, addresses);
    if (!entries.empty())
        m_menu = entries;
    return entries;
}

bool FrameWebLinks::OpenWebPage(uint32_t command) const
{
    return OpenAddress(m_products.Find(command));
}

bool FrameWebLinks::OpenWebLinkById(uint32_t command) const
{
    return OpenAddress(m_leaderboards.Find(command));
}

bool IsValidEmailAddress(const TString& text)
{
    const std::string s = ToStd(text);
    if (s.empty() || s.find(' ') != std::string::npos)
        return false;
    if (std::count(s.begin(), s.end(), '@') != 1 || s.find('.') == std::string::npos)
        return false;
    if (s.find("..") != std::string::npos || s.find("@.") != std::string::npos || s.find(".@") != std::string::npos)
        return false;
    return s.back() != '.';
}

bool IsLowResolutionScreen(int width, int height)
{
    return width < 801 && height < 601;
}

void BuildShippedMenus(MenuCommandMap& commands, FrameWebLinks& links)
{
    commands.Remove(4);
    commands.Remove(5);
    TString leaderboard = Brand().leaderboardSkinPage;
    leaderboard.Append(";");
    links.BuildWebLinkMenu("1", "Poker Room &Tournament Leaderboard;", leaderboard);
}
