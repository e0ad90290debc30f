/*
 * Builds the log of one hand as lines of HTML and hands it over when the hand ends. Record takes
 * the messages: their texts are appended to the open hand, and a new-hand message makes Open close
 * that hand through Close and begin the next. m_lines carries the state: while it is null no hand
 * is open and nothing is appended. SeatCardsLine and SeatHasLine only write a line into the
 * caller's string; adding it to the hand is a separate step.
 */
#include "table/model/hand_history_lines.h"

#include <utility>

#include "protocol/message_types.h"
#include "shared/card_codes.h"
#include "table/model/seat_model.h"

namespace {

std::string Std(const TString& text)
{
    return std::string(text.c_str(), text.length());
}

// A field of the page's key: the page splits keys at tabs and its lines at line breaks.
std::string KeyField(std::string text)
{
    // Each separator becomes one blank, so the field keeps its length.
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement is not searched again. from
    // must not be empty, since an empty text is found everywhere and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

const char* TableTypeLine(int32_t tableType)
{
    switch (tableType) {
    case 0: return "<center>Real Money Ring Game</center>";
    case 1: return "<center>Play Money Ring Game</center>";
    case 2: return "<center>Multi-Table Tournament</center>";
    case 3: return "<center>Single-Table Tournament</center>";
    default: return "<center>UNKNOWN TABLE TYPE</center>";
    }
}

} // namespace

// Escape each text exactly once: a second pass would turn the "&" of a finished reference into
// "&amp;" and the page would show the reference itself.
std::string EscapeHandText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

HandHistoryLines::HandHistoryLines(HandTable table, Stamp stamp, HandClosed closed)
    : m_table(std::move(table)), m_stamp(std::move(stamp)), m_closed(std::move(closed))
{}

// text goes in unescaped, because callers such as LogDisconnected pass markup; server text must be
// escaped before it gets here. Without a stamp function the line begins with "[] : ".
std::string HandHistoryLines::Stamped(const std::string& text) const
{
    std::string line = "[";
    if (m_stamp)
        line += EscapeHandText(m_stamp());
    line += "] : ";
    line += text;
    return line;
}

std::string HandHistoryLines::GameText(const TString& gameCode)
{
    // Order matters: the limit words come first because each starts with a blank, and the game
    // letters match only with a blank behind them. "HNL" becomes "H No Limit" and then "Holdem No
    // Limit".
    static const std::pair<const char*, const char*> kWords[] = {
        {"ST", " Limit"},       {"PL", " Pot Limit"},
        {"NL", " No Limit"},    {"HL", " Half Pot Limit"},
        {"L ", "Omaha Hi/Lo "}, {"O ", "Omaha "},
        {"H ", "Holdem "},      {"B ", "Badugi "},
        {"S ", "7 Card Stud "}, {"T ", "7 Card Stud Hi/Lo "},
    };
    std::string text = Std(gameCode);
    for (const auto& [from, to] : kWords)
        ReplaceAll(text, from, to);
    return text;
}

void HandHistoryLines::Record(const CQZMessage& message, const CTable* seats, const SeatLine& seatLine)
{
    if (m_lines) {
        TString text;
        if (message.Get("_D", text))
            m_lines->push_back(Stamped(EscapeHandText(text)));
        // A text in which Find locates one of these two marks is left out.
        if (message.Get("M", text) && text.Find("R: ", 0, 3) == TString::npos &&
            text.Find("N: ", 0, 3) == TString::npos) {
            TString name;
            if (message.Get("N", name))
                m_lines->push_back(Stamped(EscapeHandText(name) + " : " + EscapeHandText(text)));
            else
                m_lines->push_back(Stamped(EscapeHandText(text)));
            if (text == TString("Showdown!") && seats && seatLine) {
                for (int32_t seat = 0; seat < seats->SeatCount(); ++seat) {
                    const ZevozOeat* s = seats->Seat(seat);
                    std::string line;
                    // The game layer is asked only about seats whose first two cards are both
                    // known. Its line is added as it is, so it must already be stamped and
                    // escaped.
                    if (IsCard(s->cards[0]) && IsCard(s->cards[1]) && seatLine(seat, line))
                        m_lines->push_back(std::move(line));
                }
            }
        }
    }
    // Tested last, so the new-hand message's own "_D" or "M" text still goes into the hand that is
    // ending. It is tested without an open hand too, which is how the first one opens.
    if (message.Type() == msgtype::kNewHand)
        Open(message, seats);
}

void HandHistoryLines::Open(const CQZMessage& message, const CTable* seats)
{
    // Must come before the new lines and hand id are set, because Close hands over the old ones.
    Close();
    m_lines = std::make_unique<Lines>();
    TString handId;
    message.Get("H", handId);
    m_handId = Std(handId);

    m_lines->push_back(TableTypeLine(m_table.tableType));
    m_lines->push_back("<b>Table Name</b>\t<b>Hand ID</b>\t<b>Game</b>\t<b>Stakes</b>");
    // The values follow the order of the headings above, one tab apart. GameText works on the raw
    // code, and escaping comes after it.
    m_lines->push_back(EscapeHandText(m_table.name) + "\t" + EscapeHandText(handId) + "\t" +
                       EscapeHandText(GameText(m_table.gameCode)) + "\t" + EscapeHandText(m_table.stakes));
    m_lines->push_back(Stamped("Hand Start."));
    if (!seats)
        return;
    // Play money gets a blank in place of the dollar sign.
    const char currency = m_table.tableType == 1 ? ' ' : '$';
    for (int32_t seat = 0; seat < seats->SeatCount(); ++seat) {
        const ZevozOeat* s = seats->Seat(seat);
        if (s->occupant == kEmptySeat || s->name.empty())
            continue;
        m_lines->push_back(Stamped("Seat " + std::to_string(seat + 1) + " : " + EscapeHandText(s->name) + " has " +
                                   currency + EscapeHandText(s->chipsText)));
    }
}

void HandHistoryLines::Close()
{
    if (!m_lines)
        return;
    ClosedHand hand;
    // The stamp is taken at closing, not at the start of the hand. The key has to be built before
    // m_handId is moved away below.
    hand.key = "[" + KeyField(m_stamp ? m_stamp() : std::string()) + "]\t" + KeyField(Std(m_table.name)) + "\t" +
               KeyField(m_handId) + "\t" + KeyField(Std(m_table.stakes));
    hand.handId = std::move(m_handId);
    hand.lines = std::move(m_lines);
    // A moved-from string may hold anything, so it is cleared for HandId().
    m_handId.clear();
    // Called last, when IsOpen() is already false for a callback that asks. Without a callback the
    // lines are freed with hand.
    if (m_closed)
        m_closed(std::move(hand));
}

void HandHistoryLines::AddLine(std::string line)
{
    if (m_lines)
        m_lines->push_back(std::move(line));
}

void HandHistoryLines::LogDisconnected()
{
    if (m_lines)
        m_lines->push_back(Stamped("<b>*** You were disconnected from the server ***</b>"));
}

bool HandHistoryLines::SeatCardsLine(const CTable& seats, int32_t seat, int32_t cardCount, std::string& line) const
{
    const ZevozOeat* s = seats.Seat(seat);
    if (!s || cardCount < 1 || cardCount > kSeatCards)
        return false;
    std::string cards;
    for (int32_t k = 0; k < cardCount; ++k) {
        if (!IsCard(s->cards[size_t(k)]))
            return false;
        // The blank goes before each card because SeatHasLine ends its own text with "has" and
        // adds none.
        cards += ' ';
        cards += CardNameOf(s->cards[size_t(k)]).text;
    }
    return SeatHasLine(seats, seat, cards, line);
}

bool HandHistoryLines::SeatHasLine(const CTable& seats, int32_t seat, const std::string& cards, std::string& line) const
{
    const ZevozOeat* s = seats.Seat(seat);
    if (!s)
        return false;
    // cards is inserted unescaped, so the caller must supply the leading blank and escape what
    // needs it.
    line = Stamped("Seat " + std::to_string(seat + 1) + " : " + EscapeHandText(s->name) + " has" + cards);
    return true;
}
