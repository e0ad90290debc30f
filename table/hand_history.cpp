/*
 * Passes a table's messages to a line recorder and, when that hands back a closed hand through its
 * callback, files the lines with the community tools under the host's lock.
 */
#include "table/hand_history.h"

#include <mutex>

#include "shell/community_tools.h"
#include "shell/table_host.h"

// The callbacks hold references to the host and to this object, so the host must outlive it and
// the object must stay at one address.
TableHandHistory::TableHandHistory(HandHistoryWindow& table, TableHost& host, const HandTable& description,
                                   HandHistoryLines::SeatLine seatLine)
    : m_table(table), m_host(host), m_seatLine(std::move(seatLine)),
      m_lines(
          description, [&host] { return host.HandHistoryTime(); },
          [this](HandHistoryLines::ClosedHand hand) { HandOver(std::move(hand)); })
{}

void TableHandHistory::Record(const CQZMessage& message)
{
    m_lines.Record(message, m_table.Seats(), m_seatLine);
}

void TableHandHistory::Close()
{
    m_lines.Close();
}

void TableHandHistory::HandOver(HandHistoryLines::ClosedHand hand)
{
    // Recursive: a notice box of the logger runs a loop in which another table may end its
    // hand on this same thread.
    std::lock_guard<std::recursive_mutex> lock(m_host.HandHistoryLock());
    CommunityHandHistory& tools = m_host.HandHistoryPage();
    tools.SetArchiveMode(m_host.GetSettingBool("ArchiveHandHistory") ? 1 : 0);
    tools.Overwrite(hand.key, std::move(hand.lines));
    std::string path;
    if (m_host.HandHistoryPath(path))
        tools.AddEntry(path, false);
}

void TableHandHistory::LogOwnHand()
{
    if (m_table.OwnSeat() >= 0)
        LogSeatHand(m_table.OwnSeat());
}

void TableHandHistory::LogSeatHand(int32_t seat)
{
    // The open check comes first, so the game's line builder is not called when there is no hand
    // to add to.
    std::string line;
    if (IsOpen() && m_seatLine(seat, line))
        AddLine(line);
}
