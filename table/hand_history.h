#pragma once
// The window's side of the hand history: while the player takes part, the table's messages
// become the lines of the current hand (the Qt-free recorder builds them); when the hand
// ends its lines go to the community tools' logger as one entry, under the frame's
// hand-history lock, and the player's page is written.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "table/model/hand_history_lines.h"

class CTable;
class TableHost;

// What the recorder reads of its table window: the seats a line names, and the own seat.
class HandHistoryWindow {
public:
    virtual CTable* Seats() const = 0;
    virtual int32_t OwnSeat() const = 0;

protected:
    ~HandHistoryWindow() = default;
};

class TableHandHistory {
public:
    // seatLine: the game's line of a seat's hand.
    TableHandHistory(HandHistoryWindow& table, TableHost& host, const HandTable& description,
                     HandHistoryLines::SeatLine seatLine);

    bool IsOpen() const { return m_lines.IsOpen(); }
    // The lines of the open hand; null when none is open.
    const std::vector<std::string>* Lines() const { return m_lines.CurrentLines(); }
    HandHistoryLines& Recorder() { return m_lines; }

    void Record(const CQZMessage& message);
    // Hands the open hand over; nothing when none is open.
    void Close();
    void AddLine(const std::string& line) { m_lines.AddLine(line); }
    // The line of the own seat's or another seat's hand, as the game writes it, while a hand
    // is open.
    void LogOwnHand();
    void LogSeatHand(int32_t seat);
    void AddDisconnected() { m_lines.LogDisconnected(); }

private:
    void HandOver(HandHistoryLines::ClosedHand hand);

    HandHistoryWindow& m_table;
    TableHost& m_host;
    HandHistoryLines::SeatLine m_seatLine;
    HandHistoryLines m_lines;
};
