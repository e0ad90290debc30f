#pragma once
// The key of a hand in the hand-history page: "[clock]\ttable\thand id\tstakes". Its anchor
// names the hand's section: the fields escaped for HTML and joined by "~", which is why "~"
// itself is escaped too. The fields come from the server, so a key must come back from a page
// exactly as it went in.
#include <string>
#include <string_view>
#include <vector>

std::string HistoryKey(std::string_view clock, std::string_view table, std::string_view handId,
                       std::string_view stakes);

// "&", "<", ">", '"' and "~" as entities; the rest as it stands.
std::string EscapeHistoryField(std::string_view text);
// The entities EscapeHistoryField makes; any other "&" stays as it stands.
std::string UnescapeHistoryField(std::string_view text);

std::vector<std::string_view> SplitKeyFields(std::string_view key);

std::string HistoryAnchor(std::string_view key);
std::string KeyFromAnchor(std::string_view anchor);
