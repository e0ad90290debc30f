// A table's messages from arbitrary bytes, one message per line as recordings hold them. Every
// line that reads writes out and reads back the same. The hand-history lines built from them
// carry server text only escaped: no markup but our own, and no tab or line break that would
// split the page's cells or lines; a hand's key keeps its four fields.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/same_fields.h"
#include "lobby/core/leading_number.h"
#include "protocol/message_lines.h"
#include "table/model/hand_history_lines.h"
#include "table/model/seat_layouts.h"
#include "table/model/table_route_rule.h"

namespace {

void CheckRoundTrip(const CQZMessage& message)
{
    const TString line = WriteMessageLine(message);
    CQZMessage back;
    Check(ParseMessageLine(std::string_view(line.c_str(), line.length()), back));
    Check(back.Type() == message.Type());
    Check(back.Name() == message.Name());
    Check(SameFields(back.Fields(), message.Fields()));
}

// Until the table's own handlers fill the seats here, a seat is taken from "X", "N", "C0" and
// "C1", so that seat lines and shown cards are built too.
void FillSeat(const CQZMessage& message, CTable& seats)
{
    TString text;
    if (!message.Get("X", text))
        return;
    ZevozOeat* seat = seats.Seat(LeadingInt(text));
    if (!seat)
        return;
    seat->occupant = 1;
    message.Get("N", seat->name);
    message.Get("U", seat->chipsText);
    if (message.Get("C0", text))
        seat->cards[0] = LeadingInt(text);
    if (message.Get("C1", text))
        seat->cards[1] = LeadingInt(text);
}

void CheckLine(const std::string& line, size_t tabs)
{
    std::string rest = line;
    for (const char* ours : {"<center>", "</center>", "<b>", "</b>"}) {
        const std::string tag = ours;
        for (size_t at = rest.find(tag); at != std::string::npos; at = rest.find(tag, at))
            rest.erase(at, tag.size());
    }
    size_t seen = 0;
    for (const char c : rest) {
        Check(c != '<' && c != '>' && c != '"' && c != '\'' && c != '\r' && c != '\n');
        seen += c == '\t';
    }
    Check(seen == tabs);
}

void CheckHand(const HandHistoryLines::Lines& lines)
{
    Check(lines.size() >= 4);
    for (size_t i = 0; i < lines.size(); ++i)
        CheckLine(lines[i], i == 1 || i == 2 ? 3 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 100000)
        return 0;
    const MessageLines read = ParseMessageLines(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.messages.empty())
        return 0;

    // The table as its first message describes it.
    const CQZMessage& first = read.messages.front();
    HandTable table;
    table.name = first.Name();
    table.tableType = int32_t(size % 5);
    first.Get("ET", table.gameCode);
    first.Get("S", table.stakes);
    CHoldemTable seats(1 + int32_t(size % 18));

    HandHistoryLines history(
        table, [] { return std::string("Jan 5 13:04:09"); },
        [&](HandHistoryLines::ClosedHand hand) {
            Check(hand.lines != nullptr);
            CheckHand(*hand.lines);
            size_t tabs = 0;
            for (const char c : hand.key) {
                Check(c != '\r' && c != '\n');
                tabs += c == '\t';
            }
            Check(tabs == 3);
        });
    const auto seatLine = [&](int32_t seat, std::string& line) { return history.SeatCardsLine(seats, seat, 2, line); };
    // The window's rule: its own control types are not recorded, the rest only while the
    // player takes part (here at a seat the input picks, perhaps none).
    tableroute::Participation taking;
    taking.ownSeat = int32_t(size % 11) - 1;
    taking.seatCount = seats.SeatCount();
    taking.tableType = table.tableType;
    taking.seated = size % 7 != 0;
    for (const CQZMessage& message : read.messages) {
        CheckRoundTrip(message);
        FillSeat(message, seats);
        int32_t value = 0;
        tableroute::ReadUserAmount(message, value);
        tableroute::ReadSecondValue(message, value);
        if (tableroute::RouteOf(message.Type()) != tableroute::Route::kDispatch)
            continue;
        const ZevozOeat* own = seats.Seat(taking.ownSeat);
        taking.ownSeatSittingOut = own && own->sittingOut;
        if (!tableroute::TakesPart(taking)) {
            history.Close();
            continue;
        }
        history.Record(message, &seats, seatLine);
        if (history.IsOpen())
            CheckHand(*history.CurrentLines());
    }
    history.LogDisconnected();
    history.Close();
    Check(!history.IsOpen());
    return 0;
}
