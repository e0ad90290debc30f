/*
 * Turns the servers' seated and waiting replies into one entry per table and copies the selected
 * table's entry into the texts the page draws. OnSeated and OnWaiting store under the id the
 * message is named by and go on to ShowEntry only if that id is the selected one; Show brings a
 * stored entry back. The placeholder lines are written into the texts and not into the cache, so
 * an empty side stays empty there.
 */
#include "lobby/tables/player_panes.h"

#include <cstdio>

#include "protocol/message_field.h"

namespace {

// "R" as a row count held to the side's rows; absent, not a number or not positive is 0.
int RowCount(const CQZMessage& message, int most)
{
    const int32_t count = ReadInt(message, "R", 0, INT32_MAX).value_or(0);
    return count > most ? most : count;
}

// The row goes into the key: "U%dN" with row 3 reads the field U3N.
TString Field(const CQZMessage& message, const char* format, int row)
{
    char key[16];
    std::snprintf(key, sizeof key, format, row);
    TString value;
    message.Get(key, value);
    return value;
}

} // namespace

void PlayerPaneTexts::Clear()
{
    for (int i = 0; i < kRows; ++i) {
        seatedNames[i].Clear();
        seatedAmounts[i].Clear();
        waitingNames[i].Clear();
    }
}

void PlayerPaneTexts::ShowEntry(const CPlayerList& entry)
{
    Clear();
    for (int i = 0; i < kRows; ++i) {
        seatedNames[i] = entry.seatedNames[i];
        seatedAmounts[i] = entry.seatedAmounts[i];
        if (i < CPlayerList::kMaxWaiting)
            waitingNames[i] = entry.waitingNames[i];
    }
    if (seatedNames[0].empty()) {
        seatedNames[0] = kNoPlayersSeated;
        seatedAmounts[0].Clear();
    }
    if (waitingNames[0].empty())
        waitingNames[0] = kNoPlayerWaiting;
}

// ShowEntry puts a placeholder in an empty first row, so a filled row alone does not mean somebody
// sits there.
bool PlayerPaneTexts::HasSeatedName() const
{
    return !seatedNames[0].empty() && seatedNames[0] != kNoPlayersSeated;
}

bool RingPlayerCache::Show(const TString& id, PlayerPaneTexts& texts) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        texts.Clear();
        return false;
    }
    texts.ShowEntry(it->second);
    return texts.HasSeatedName();
}

bool RingPlayerCache::OnSeated(const CQZMessage& message, const TString& selectedId, PlayerPaneTexts& texts)
{
    const int count = RowCount(message, CPlayerList::kMaxSeated);
    CPlayerList entry;
    for (int i = 0; i < count; ++i) {
        entry.seatedNames[i] = Field(message, "U%dN", i);
        entry.seatedAmounts[i] = Field(message, "U%dB", i);
    }
    const TString& id = message.Name();
    // Replaces the entry whole, waiting names included; OnWaiting fills those in again.
    m_entries[id] = entry;
    // A reply for another table is kept for later, not shown over the selected one.
    if (id.empty() || id != selectedId)
        return false;
    texts.ShowEntry(entry);
    return true;
}

bool RingPlayerCache::OnWaiting(const CQZMessage& message, const TString& selectedId, PlayerPaneTexts& texts)
{
    const int count = RowCount(message, CPlayerList::kMaxWaiting);
    const TString& id = message.Name();
    // Makes an empty entry if the waiting reply comes first, and leaves the seated columns of an
    // existing one alone.
    CPlayerList& entry = m_entries[id];
    for (int i = 0; i < CPlayerList::kMaxWaiting; ++i)
        entry.waitingNames[i] = i < count ? Field(message, "W%dN", i) : TString();
    if (id.empty() || id != selectedId)
        return false;
    texts.ShowEntry(entry);
    return true;
}
