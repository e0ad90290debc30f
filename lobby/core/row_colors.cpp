/*
 * Chooses an item's colours once, as it is built: the background from a ring's money kind, the
 * text from words in a tourney's name or from its skin.
 */
#include "lobby/core/row_colors.h"

#include <cstring>
#include <string>

namespace {

bool Contains(const TString& text, const char* word)
{
    return text.Find(word, 0, static_cast<uint32_t>(std::strlen(word))) != TString::npos;
}

bool UpperContains(const TString& text, const char* word)
{
    // Raises a-z alone, whatever the locale, so word must be given in capitals.
    std::string upper = ToStd(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper.find(word) != std::string::npos;
}

} // namespace

const LobbyListRecord CSubItemData::kNoRing;
const CLobbyRow CSubItemData::kNoRow;

CSubItemData::CSubItemData(const LobbyListRecord& ring) : m_record(ring)
{
    if (ring.playMoney)
        m_back = kPlayMoneyBack;
}

CSubItemData::CSubItemData(const CLobbyRow& row, TourneyListKind list, const char* skinCode) : m_record(row)
{
    if (list == TourneyListKind::kStt) {
        // Speed words are tested first: "Turbo Feeder" shows blue, not red.
        if (UpperContains(row.name, "SPEED") || UpperContains(row.name, "TURBO"))
            m_text = kBlueText;
        else if (UpperContains(row.name, "FEEDER"))
            m_text = kRedText;
        return;
    }
    if (UpperContains(row.name, "REBUY"))
        m_text = kRedText;
    else if (UpperContains(row.name, "FREEROLL"))
        m_text = kBlueText;
    // Tested last, so green replaces the red or blue of the name. Letter case counts here.
    if (skinCode && *skinCode && Contains(row.skin, skinCode))
        m_text = kGreenText;
}
