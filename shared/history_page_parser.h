#pragma once
// Reading a hand-history page back by the marks the writer leaves. Every search stays inside the
// text: a page cut anywhere either parses as what it holds or fails.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The keys of the contents table, oldest first; pos moves past the table. True without a
// contents table (no keys); false when the table is cut.
[[nodiscard]] bool ParseContents(std::string_view page, size_t& pos, std::vector<std::string>& keys);

// The sections from pos on, newest first, each paired with its key (newest key first; a key
// listed twice only at its newest row). Keys past the last section keep none. False when a
// section holds a second table or there are more sections than keys. The sections lie in page.
[[nodiscard]] bool ParseSections(std::string_view page, size_t pos, const std::vector<std::string>& keys,
                                 std::vector<std::pair<std::string, std::string_view>>& sections);

// The quoted text around the first place of search (a hand id in the contents table gives
// "#" and the hand's anchor); false when search is empty or not in the page.
[[nodiscard]] bool FindLinkInPage(std::string_view page, std::string_view search, std::string& target);
