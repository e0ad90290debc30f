/*
 * Drives a real table through its message interface in place of a client, on a clock that moves
 * only when told to. Play advances the table, reads what it put in the outbox, passes each message
 * for the scripted person to the checker and sends queries on to Answer, whose replies go straight
 * back into the table. The person's random choices come from one seeded generator, so adding or
 * reordering a draw changes the rest of the run. Problems are collected rather than asserted, and
 * the tests look at them afterwards.
 */
#include "table_rig.h"

#include "protocol/message_lines.h"
#include "server/room/wire/action_offer.h"

namespace room {
namespace {

constexpr PersonId kPerson = 1;

// An absent key and an empty value both come back as an empty string, so callers cannot tell them
// apart.
std::string Text(const CQZMessage& m, const char* key)
{
    TString value;
    return m.Get(key, value) ? ToStd(value) : std::string();
}

// Takes one to three digits and no sign, which keeps std::stoi from throwing; value is left alone
// on failure.
bool IsNumber(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

// Accepts "12" and "12.34", but not "12.5", ".50" or "1,000": cents, when given, are exactly two
// digits.
bool IsAmount(const std::string& text)
{
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (point == std::string::npos)
        return true;
    const std::string cents = text.substr(point + 1);
    return cents.size() == 2 && cents.find_first_not_of("0123456789") == std::string::npos;
}

// "<a><digits><b><digits>", as "S3C1" or "SEAT3CARD1": the two numbers.
bool CardKey(const std::string& key, const std::string& a, const std::string& b, int& seat, int& card)
{
    if (key.rfind(a, 0) != 0)
        return false;
    // For "S3C1" the second mark is found at 2, giving "3" and "1". A mark right after the first
    // one means the seat number is missing.
    const size_t mid = key.find(b, a.size());
    if (mid == std::string::npos || mid == a.size())
        return false;
    return IsNumber(key.substr(a.size(), mid - a.size()), seat) && IsNumber(key.substr(mid + b.size()), card);
}

// Pot keys: "P<i>T", "P<i>C<s>", "P<i>M<s>".
bool PotAmountKey(const std::string& key)
{
    if (key.size() < 3 || key[0] != 'P')
        return false;
    // The first non-digit after the P ends the pot number: in "P1C3" it is the C at 2, and the
    // rest, "3", must be a number.
    const size_t letter = key.find_first_not_of("0123456789", 1);
    if (letter == 1 || letter == std::string::npos)
        return false;
    const char c = key[letter];
    const std::string rest = key.substr(letter + 1);
    int n = 0;
    return (c == 'T' && rest.empty()) || ((c == 'C' || c == 'M') && IsNumber(rest, n));
}

// Stud deals some cards face up, so Check does not apply its hidden-card rule to these games.
bool IsStud(Game g)
{
    return g == Game::kStud || g == Game::kStudHiLo;
}

} // namespace

// ownSeat is the seat held before this message takes effect, since Play updates it only after the
// check.
std::vector<std::string> MessageChecker::Check(const CQZMessage& m, int ownSeat) const
{
    static const std::set<int32_t> kTypes = {0,  2,  4,  5,  7,  9,  12, 14, 16, 17, 18, 19,  20,  21, 22,
                                             24, 30, 32, 33, 36, 41, 47, 48, 55, 78, 88, 155, 255, 257};
    std::vector<std::string> problems;
    // Records the problem and carries on, so one message can yield several; the whole message is
    // quoted to make each readable alone.
    const auto fail = [&](const std::string& what) {
        problems.push_back("type " + std::to_string(m.Type()) + ": " + what + " in " + ToStd(WriteMessageLine(m)));
    };
    if (!kTypes.count(m.Type()))
        fail("unknown type");
    if (m.Type() != 78 && ToStd(m.Name()) != std::to_string(m_table.id))
        fail("named otherwise");
    const int seats = m_table.seats;
    static const std::set<int32_t> kSeatTypes = {2, 5, 9, 12, 19, 20, 55, 257};
    if (kSeatTypes.count(m.Type())) {
        // A missing, negative or non-numeric X fails IsNumber, so x needs only an upper bound
        // here.
        int x = -1;
        if (!IsNumber(Text(m, "X"), x) || x >= seats)
            fail("seat out of range");
        if (m.Type() == 12 && x != ownSeat)
            fail("another seat's cards");
    }
    for (const auto& entry : m.Fields()) {
        const std::string key = ToStd(entry.first), value = ToStd(entry.second);
        int code = -1, seat = -1, card = -1;
        const bool isCode = IsNumber(value, code);
        if ((key == "F" || key == "B") && (m.Type() == 9 || m.Type() == 7) && !IsAmount(value))
            fail("amount " + key + "=" + value);
        if (PotAmountKey(key) && !IsAmount(value))
            fail("pot amount " + key + "=" + value);
        // Outside stud, 52 is the only code another seat's card may carry in this message; the
        // person's own cards may have any code from 0 to 52.
        if (m.Type() == 155 && CardKey(key, "S", "C", seat, card)) {
            if (seat >= seats || !isCode || code > 52)
                fail("card " + key + "=" + value);
            else if (!IsStud(m_game) && seat != ownSeat && code != 52)
                fail("hidden card shown: " + key);
        }
        // Here codes run to 53, and both 52 and 53 are accepted for other seats, while 0 to 51
        // would give a card away.
        if (m.Type() == 7 && CardKey(key, "U", "C", seat, card)) {
            if (seat >= seats || !isCode || code > 53)
                fail("card " + key + "=" + value);
            else if (!IsStud(m_game) && seat != ownSeat && code < 52)
                fail("hidden card shown: " + key);
        }
        // Any seat's card may appear here, but it has to be an actual one, 0 to 51.
        if (m.Type() == 24 && CardKey(key, "SEAT", "CARD", seat, card) && (seat >= seats || !isCode || code > 51))
            fail("card " + key);
        if ((m.Type() == 17 || m.Type() == 12) && key.size() == 2 && key[0] == 'C' && (!isCode || code > 51))
            fail("card " + key);
    }
    // A pot that went back whole as an uncalled bet was won by nobody.
    const std::string said = Text(m, "M");
    // The ending is seven characters long; asking for more than seven keeps the subtraction from
    // wrapping and requires something before it.
    if (m.Type() == 48 && said.size() > 7 && said.compare(said.size() - 7, 7, " wins 0") == 0)
        fail("a win of nothing announced");
    if (m.Type() == 4) {
        const std::string kind = Text(m, "T");
        if (Text(m, "Q").empty() || (kind != "ACTION" && kind != "DRAW" && kind != "MUCKLOST" && kind != "SHOWWON" &&
                                     kind.rfind("POSTBLIND_", 0) != 0))
            fail("query");
        if (ownSeat < 0)
            fail("query to a person without a seat");
        // The bounds come as a pair or not at all, and equal bounds are fine.
        const auto min = ParsePlainAmount(Text(m, "MIN")), max = ParsePlainAmount(Text(m, "MAX"));
        if (min.has_value() != max.has_value() || (min && *min > *max))
            fail("bounds");
    }
    return problems;
}

// The catalog entry is kept by reference and must outlive the rig. The settings are filled in
// before the table is built, and the person watches before buying in. The replies wait in the
// outbox until Play reads them, so seat is still -1 when this returns.
TableRig::TableRig(const CatalogTable& t, uint64_t seed, Manner how, bool tableChat, std::string holdFile)
    : table(t), accounts(Accounts::Parse("tester pw 1000000 1000000\n", "rig")), bank(accounts),
      checker(t, GameOfCode(t.gameCode).value_or(Game::kHoldem)), manner(how), rng(seed)
{
    settings.seed = seed;
    settings.botDelayMinMs = 0;
    settings.botDelayMaxMs = 0;
    settings.botTrials = 3;
    settings.tableChat = tableChat;
    settings.holdFile = std::move(holdFile);
    dealer = std::make_unique<Table>(table, settings, outbox, bank);
    dealer->Watch(person, "tester");
    CQZMessage buy(8, TString(std::to_string(table.id)));
    buy.Set("D", "-1");
    buy.Set("A", FormatCents(table.maxBuyInCents));
    dealer->Take(person, buy);
}

// Replies to one query, repeating its Q so that the table can match the two. A misbehaving person
// sends a spoiled copy first and, three times in four, the proper answer after it.
void TableRig::Answer(const CQZMessage& query)
{
    CQZMessage answer(75, query.Name());
    answer.Set("Q", TString(Text(query, "Q")));
    answer.Set("T", "BUTTON");
    if (manner == Manner::kMisbehaves) {
        // Nonsense first: another id, a letter not offered, a bad amount, six draw flags.
        CQZMessage bad = answer;
        switch (rng.Below(5)) {
        case 0:
            bad.Set("Q", "999999");
            bad.Set("R", "b");
            break;
        case 1: bad.Set("R", "z"); break;
        case 2:
            bad.Set("R", "d");
            bad.Set("A", rng.Below(2) ? "1,000" : "99999999.99");
            break;
        case 3:
            for (int k = 0; k < 6; ++k)
                bad.Set(TString("C" + std::to_string(k)), "1");
            break;
        default: bad.Set("R", ""); break;
        }
        dealer->Take(person, bad);
        if (rng.Below(4) == 0)
            return; // and no answer at all: the time runs out
    }
    if (Text(query, "T").rfind("POSTBLIND_", 0) == 0) {
        // Mostly what the auto-post box does; now and then sitting out or waiting.
        const uint32_t pick = rng.Below(10);
        // Picks 0 to 7 send "a" and 8 sends "b"; 9 sends "c" if it was offered and "b" otherwise.
        answer.Set("R", pick < 8 ? "a" : pick == 8 || Text(query, "c").empty() ? "b" : "c");
        dealer->Take(person, answer);
        return;
    }
    if (Text(query, "T") == "DRAW") {
        answer.Set("R", "a");
        // Each of the four flags is set one time in three, so about one draw in five, 16 of 81,
        // changes nothing.
        for (int k = 0; k < 4; ++k)
            if (rng.Below(3) == 0)
                answer.Set(TString("C" + std::to_string(k)), "1");
        dealer->Take(person, answer);
        return;
    }
    std::vector<std::string> letters;
    // Listing "b" three times weights the pick: with all four letters offered it comes up three
    // times in six. Letters the query leaves empty are dropped.
    for (const char* letter : {"a", "b", "b", "b", "c", "d"})
        if (!Text(query, letter).empty())
            letters.push_back(letter);
    const std::string letter = letters.empty() ? "b" : letters[rng.Below(uint32_t(letters.size()))];
    answer.Set("R", TString(letter));
    const auto min = ParsePlainAmount(Text(query, "MIN")), max = ParsePlainAmount(Text(query, "MAX"));
    if (letter == "d" && min && max && Text(query, "d").empty()) {
        const int64_t to = *min + int64_t(rng.Below(uint32_t(std::min<int64_t>(*max - *min, 1000000) + 1)));
        answer.Set("A", TString(PlainAmount(to)));
    }
    dealer->Take(person, answer);
}

// hands is the total since the table began, not a number to add: Play(4) after two hands deals two
// more. Stopping early is silent, so callers check HandsDealt themselves.
void TableRig::Play(uint64_t hands)
{
    // Allows an hour of the manual clock, in milliseconds, for each hand, so a stalled table
    // cannot loop forever.
    const uint64_t bound = now + hands * 3600000ull;
    while (dealer->HandsDealt() < hands && now < bound) {
        const uint64_t next = dealer->Advance(now);
        bool acted = false;
        while (read < outbox.sent.size()) {
            // Copied because the calls to Take below can append to the outbox and move its
            // storage, which would leave a reference dangling.
            const Sent sent = outbox.sent[read++];
            if (sent.person != person)
                continue;
            const CQZMessage& m = sent.message;
            for (const std::string& p : checker.Check(m, seat))
                problems.push_back(p);
            transcript.push_back(m);
            if (m.Type() == 55)
                seat = std::stoi(Text(m, "X"));
            // The person has lost the seat. Clearing it before the sat-out test below keeps that
            // test from answering for a seat no longer held.
            if (m.Type() == 9 && seat >= 0 && Text(m, "X") == std::to_string(seat) && Text(m, "E") == "1")
                seat = -1;
            if (m.Type() == 4) {
                Answer(m);
                acted = true;
            }
            // Sat out (broke, or at a blind): more chips when broke, and back in.
            if (m.Type() == 9 && seat >= 0 && Text(m, "X") == std::to_string(seat) && Text(m, "S") == "s") {
                // The chips are asked for before the return to play, so the person does not come
                // back with an empty stack.
                if (Text(m, "B") == "0") {
                    CQZMessage rebuy(70, m.Name());
                    rebuy.Set("A", FormatCents(table.minBuyInCents));
                    dealer->Take(person, rebuy);
                }
                CQZMessage back(76, m.Name());
                back.Set("S", "0");
                dealer->Take(person, back);
                acted = true;
            }
        }
        if (manner == Manner::kMisbehaves && rng.Below(400) == 0) {
            // The link drops in the middle of something and comes back.
            dealer->Disconnect(person);
            ++cuts;
            dealer->Watch(person, "tester");
            CQZMessage back(76, TString(std::to_string(table.id)));
            back.Set("S", "0");
            dealer->Take(person, back);
            acted = true;
        }
        // The table must see the answers at the present time, and next was worked out before they
        // were given, so Advance runs again before the clock moves.
        if (acted)
            continue;
        if (next == kNever)
            break;
        // A time already past must not turn the clock back.
        now = std::max(now, next);
    }
}

std::string TableRig::Transcript() const
{
    return ToStd(WriteMessageLines(transcript));
}

} // namespace room
