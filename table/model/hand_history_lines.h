#pragma once
// The lines of the player's current hand, built from the table's messages while the player
// takes part, and handed over as one entry of the hand-history page when the hand ends. The
// page shows the lines as HTML: every text that comes from the server is escaped as its line
// is built, and only our own markup (<b>, <center>) reaches the page as markup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"

class CTable;

// What the header of a hand names.
struct HandTable {
    TString name;
    // 0 real-money ring, 1 play-money ring, 2 multi-table tourney, 3 single-table tourney.
    int32_t tableType = 1;
    TString gameCode; // "HNL"
    TString stakes;
};

// "&", "<", ">", '"', "'" and the tab and line breaks (which would split the page's cells and
// lines) as HTML character references.
std::string EscapeHandText(std::string_view text);
inline std::string EscapeHandText(const TString& text)
{
    return EscapeHandText(std::string_view(text.c_str(), text.length()));
}

class HandHistoryLines {
public:
    using Lines = std::vector<std::string>;
    // A finished hand: the page's key "[stamp]\ttable\thand id\tstakes" (not escaped: the page
    // escapes its fields; tabs and line breaks in a field read as blanks) and the lines, which
    // the page's log takes over.
    struct ClosedHand {
        std::string key;
        std::string handId;
        std::unique_ptr<Lines> lines;
    };
    // The text in "[...]" that begins every line (the tools' clock).
    using Stamp = std::function<std::string()>;
    using HandClosed = std::function<void(ClosedHand hand)>;
    // The game layer's line of a seat's shown cards; false when it has none.
    using SeatLine = std::function<bool(int32_t seat, std::string& line)>;

    HandHistoryLines(HandTable table, Stamp stamp, HandClosed closed);

    bool IsOpen() const { return m_lines != nullptr; }
    const std::string& HandId() const { return m_handId; }
    // Null while no hand is open.
    const Lines* CurrentLines() const { return m_lines.get(); }

    // One message while the player takes part: "_D" and "M" lines into the open hand, the
    // seats' lines after "Showdown!", and a type 0 closes the open hand and opens the next with
    // the header and the seats of the model. seats may be null (no seat lines).
    void Record(const CQZMessage& message, const CTable* seats, const SeatLine& seatLine);
    // Hands the open hand over; nothing when none is open.
    void Close();

    // Appends a finished line to the open hand; nothing when none is open.
    void AddLine(std::string line);
    void LogDisconnected();
    // "[stamp] : Seat n : name has c1 c2 ..." with the names of the seat's first cardCount
    // cards; false for a seat the model does not have or a card that is not known.
    bool SeatCardsLine(const CTable& seats, int32_t seat, int32_t cardCount, std::string& line) const;
    // "[stamp] : Seat n : name has" and the cards text as the game writes it; false for a
    // seat the model does not have.
    bool SeatHasLine(const CTable& seats, int32_t seat, const std::string& cards, std::string& line) const;

    // The game code as the header names it: "HNL" reads "Holdem No Limit".
    static std::string GameText(const TString& gameCode);

private:
    std::string Stamped(const std::string& text) const;
    void Open(const CQZMessage& message, const CTable* seats);

    HandTable m_table;
    Stamp m_stamp;
    HandClosed m_closed;
    std::unique_ptr<Lines> m_lines;
    std::string m_handId;
};
