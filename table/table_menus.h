#pragma once
// Texts of the table's menus and prompts, apart from the window for tests.
#include <string>
#include <string_view>

// A player's name in a menu caption: "&" doubled, so it is no mnemonic.
std::string MenuCaptionText(std::string_view text);
// The hand before "P-123" is "P-122"; the text after the first "-" goes, the number after the
// last one counts. An id without "-" is used as it is.
std::string PreviousHandId(const std::string& handId);
// The rebuy or add-on box's text for the price, with the seconds to answer when above 0.
std::string RebuyPromptText(bool addOn, const std::string& price, int seconds);
