#pragma once
// The window's side of the hand history: while the player takes part, the table's messages
// become the lines of the current hand; at the hand's end the lines go to the community
// tools' logger as one entry, under the frame's hand-history lock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/message.h"

class CDialogTable;

class TableHandHistory {
public:
    explicit TableHandHistory(CDialogTable& table);
    ~TableHandHistory();

    bool IsOpen() const { return m_lines != nullptr; }
    // The lines of the open hand; null when none is open.
    const std::vector<std::string>* Lines() const { return m_lines.get(); }

    void Record(const CQZMessage& message);
    // Hands the open hand over; nothing when none is open.
    void Close();
    // A line of the program's own (a seat's hand); nothing when no hand is open.
    void AddLine(const std::string& line);
    void AddDisconnected();

    // "[time] : Seat n : name has cards" (seat counted from 1, the name escaped).
    static std::string SeatHandLine(const std::string& time, int32_t seat, const TString& name,
                                    const std::string& cards);
    std::string Time();

private:
    CDialogTable& m_table;
    std::unique_ptr<std::vector<std::string>> m_lines;
    std::string m_handId;
};
