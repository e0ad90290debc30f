#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "protocol/message_types.h"
#include "table_rig.h"

namespace room {
namespace {

// A table of the game that a person can join beside computer players.
const CatalogTable& TableOf(const char* code)
{
    for (const CatalogTable& t : RingTables())
        if (t.gameCode == code && !t.Full() && !t.players.empty() && t.seats > 2)
            return t;
    ADD_FAILURE() << "no table of " << code;
    return RingTables().front();
}

void ExpectSound(const TableRig& rig)
{
    EXPECT_EQ(rig.dealer->ChipsInPlay(), rig.dealer->ChipsBoughtIn() - rig.dealer->ChipsCashedOut());
    for (size_t i = 0; i < std::min<size_t>(rig.problems.size(), 5); ++i)
        ADD_FAILURE() << rig.problems[i];
    EXPECT_TRUE(rig.problems.empty()) << rig.problems.size() << " problems";
}

class EveryGame : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryGame, FiveHundredHandsKeepTheChipsAndEveryMessageSound)
{
    TableRig rig(TableOf(GetParam()), 7, Manner::kPlays);
    rig.Play(500);
    EXPECT_EQ(rig.dealer->HandsDealt(), 500u);
    ExpectSound(rig);
    // The person played: it was asked and it answered.
    const auto answered = std::count_if(rig.outbox.log.begin(), rig.outbox.log.end(),
                                        [](const std::string& l) { return l.rfind("answer tester@", 0) == 0; });
    EXPECT_GT(answered, 100);
    // It was asked to post, and to show or muck.
    for (const char* kind : {" POSTBLIND_", " MUCKLOST", " SHOWWON"})
        EXPECT_TRUE(std::any_of(rig.outbox.log.begin(), rig.outbox.log.end(), [&](const std::string& l) {
            return l.find(kind) != std::string::npos;
        })) << kind;
}

TEST_P(EveryGame, AMisbehavingPersonLeavesTheTableDealing)
{
    TableRig rig(TableOf(GetParam()), 11, Manner::kMisbehaves);
    rig.Play(300);
    EXPECT_EQ(rig.dealer->HandsDealt(), 300u);
    ExpectSound(rig);
    EXPECT_GT(rig.cuts, 0);
    const auto refused = std::count_if(rig.outbox.log.begin(), rig.outbox.log.end(), [](const std::string& l) {
        return l.find("refused") != std::string::npos || l.find("ignored") != std::string::npos;
    });
    EXPECT_GT(refused, 50);
}

INSTANTIATE_TEST_SUITE_P(Room, EveryGame, ::testing::Values("HNL", "HST", "OPL", "LST", "BNL", "SST", "THL"));

TEST(TableTranscript, OneSeedOneTranscript)
{
    TableRig a(TableOf("HNL"), 3, Manner::kMisbehaves), b(TableOf("HNL"), 3, Manner::kMisbehaves);
    a.Play(60);
    b.Play(60);
    EXPECT_EQ(a.Transcript(), b.Transcript());
    TableRig c(TableOf("HNL"), 4, Manner::kMisbehaves);
    c.Play(60);
    EXPECT_NE(a.Transcript(), c.Transcript());
}

TEST(TableHold, NoHandStartsWhileTheHoldFileExists)
{
    const std::filesystem::path hold =
        std::filesystem::temp_directory_path() / ("table-hold-" + std::to_string(::getpid()));
    std::ofstream(hold).put('\n');
    TableRig rig(TableOf("HNL"), 5, Manner::kPlays, false, hold.string());
    // The rest is said once, after the last hand's end: a scene waits for that line.
    const std::string rests = "table " + std::to_string(rig.table.id) + " rests";
    const auto restsSaid = [&] { return std::count(rig.outbox.log.begin(), rig.outbox.log.end(), rests); };
    rig.Play(1);
    EXPECT_EQ(rig.dealer->HandsDealt(), 0u);
    EXPECT_EQ(restsSaid(), 1);
    std::filesystem::remove(hold);
    rig.Play(2);
    ASSERT_EQ(rig.dealer->HandsDealt(), 2u);
    // Held while dealing: what is under way is played out, then the table rests.
    std::ofstream(hold).put('\n');
    rig.Play(5);
    EXPECT_EQ(rig.dealer->HandsDealt(), 2u);
    ASSERT_EQ(restsSaid(), 2);
    const auto said = std::find(rig.outbox.log.rbegin(), rig.outbox.log.rend(), rests);
    const auto lastHandLine = std::find_if(said, rig.outbox.log.rend(), [&](const std::string& line) {
        return line.rfind("table " + std::to_string(rig.table.id) + " hand ", 0) == 0;
    });
    ASSERT_NE(lastHandLine, rig.outbox.log.rend());
    EXPECT_EQ(lastHandLine->substr(lastHandLine->size() - 4), " end") << *lastHandLine;
    std::filesystem::remove(hold);
    rig.Play(4);
    EXPECT_EQ(rig.dealer->HandsDealt(), 4u);
    ExpectSound(rig);
}

TEST(TableChat, AComputerPlayerInTheHandSpeaksOnceAtEachFlopWhenAsked)
{
    const auto chats = [](const TableRig& rig) {
        std::vector<std::string> said;
        bool flop = false;
        for (const CQZMessage& m : rig.transcript) {
            if (m.Type() == 22)
                flop = false;
            if (m.Type() == 17)
                flop = true;
            if (m.Type() != 30)
                continue;
            TString name, text;
            EXPECT_TRUE(flop) << "a line before the flop";
            EXPECT_TRUE(m.Get("N", name) && m.Get("M", text) && !text.empty());
            said.push_back(ToStd(name));
        }
        return said;
    };
    TableRig quiet(TableOf("HNL"), 7, Manner::kPlays);
    quiet.Play(20);
    EXPECT_TRUE(chats(quiet).empty());
    TableRig talking(TableOf("HNL"), 7, Manner::kPlays, true);
    talking.Play(20);
    ExpectSound(talking);
    const std::vector<std::string> said = chats(talking);
    const auto flops = std::count_if(talking.outbox.log.begin(), talking.outbox.log.end(), [](const std::string& l) {
        return l.size() > 5 && l.substr(l.size() - 5) == " flop";
    });
    EXPECT_GT(flops, 0);
    EXPECT_EQ(long(said.size()), flops);
    for (const std::string& name : said)
        EXPECT_NE(name, "tester");
    // Everything else is dealt as without the lines.
    const auto rest = [](const TableRig& rig) {
        std::string text;
        for (const CQZMessage& m : rig.transcript)
            if (m.Type() != 30)
                text += ToStd(m.SerializeText()) + "\n";
        return text;
    };
    EXPECT_EQ(rest(quiet), rest(talking));
}

TEST(TableQueries, ABadAnswerIsAskedAgainWithTheSameIdAtHalfTime)
{
    TableRig rig(TableOf("HNL"), 5, Manner::kPlays);
    rig.settings.turnTimeMs = 20000;
    // Deal until the person is asked; answer with nonsense only.
    for (int guard = 0; guard < 1000; ++guard) {
        const uint64_t next = rig.dealer->Advance(rig.now);
        const auto query = std::find_if(rig.outbox.sent.begin() + long(rig.read), rig.outbox.sent.end(),
                                        [](const Sent& s) { return s.message.Type() == 4; });
        if (query != rig.outbox.sent.end()) {
            const CQZMessage asked = query->message;
            rig.read = rig.outbox.sent.size();
            CQZMessage bad(75, asked.Name());
            TString q;
            asked.Get("Q", q);
            bad.Set("Q", q);
            bad.Set("R", "z");
            rig.dealer->Take(rig.person, bad);
            const uint64_t halfTime = rig.dealer->Advance(rig.now);
            EXPECT_EQ(halfTime, rig.now + 10000);
            rig.dealer->Advance(halfTime);
            ASSERT_EQ(rig.outbox.sent.size(), rig.read + 1);
            EXPECT_EQ(rig.outbox.sent.back().message.SerializeText(), asked.SerializeText());
            return;
        }
        rig.read = rig.outbox.sent.size();
        rig.now = next;
    }
    FAIL() << "never asked";
}

TEST(TableSeats, ADroppedLinkFoldsAtItsTurnAndSitsOutUntilTheAccountComesBack)
{
    TableRig rig(TableOf("HNL"), 9, Manner::kPlays);
    const PersonId guest = 2;
    rig.dealer->Watch(guest, "");
    // Deal until the person is asked to act, then cut its link.
    for (int guard = 0; guard < 1000; ++guard) {
        const uint64_t next = rig.dealer->Advance(rig.now);
        const auto query = std::find_if(rig.outbox.sent.begin() + long(rig.read), rig.outbox.sent.end(),
                                        [](const Sent& s) { return s.message.Type() == 4; });
        if (query != rig.outbox.sent.end()) {
            TString kind;
            query->message.Get("T", kind);
            if (ToStd(kind) != "ACTION") {
                rig.read = size_t(query - rig.outbox.sent.begin()) + 1;
                rig.Answer(query->message);
                continue;
            }
            break;
        }
        rig.read = rig.outbox.sent.size();
        rig.now = next;
    }
    for (const Sent& s : rig.outbox.sent)
        if (s.person == rig.person && s.message.Type() == 55) {
            TString x;
            s.message.Get("X", x);
            rig.seat = std::stoi(ToStd(x));
        }
    ASSERT_GE(rig.seat, 0);
    const std::string seat = std::to_string(rig.seat);
    const size_t cut = rig.outbox.sent.size();
    rig.dealer->Disconnect(rig.person);
    rig.dealer->Advance(rig.now);
    const auto toGuest = [&](int32_t type, const char* key, const std::string& value) {
        return std::any_of(rig.outbox.sent.begin() + long(cut), rig.outbox.sent.end(), [&](const Sent& s) {
            TString v;
            return s.person == guest && s.message.Type() == type && s.message.Get("X", v) && ToStd(v) == seat &&
                   s.message.Get(key, v) && ToStd(v) == value;
        });
    };
    EXPECT_TRUE(toGuest(9, "D", "1")); // disconnected
    EXPECT_TRUE(toGuest(19, "C", "fold")); // folded at once, even where a check was free
    // Hands go on without it; it sits out.
    const uint64_t hands = rig.dealer->HandsDealt();
    for (int guard = 0; guard < 1000 && rig.dealer->HandsDealt() < hands + 2; ++guard)
        rig.now = std::max(rig.now, rig.dealer->Advance(rig.now));
    EXPECT_TRUE(toGuest(9, "S", "s"));
    // The account comes back: its seat, its chips, the table's state.
    const size_t back = rig.outbox.sent.size();
    rig.dealer->Watch(rig.person, "tester");
    std::vector<int32_t> types;
    for (size_t i = back; i < rig.outbox.sent.size(); ++i)
        if (rig.outbox.sent[i].person == rig.person)
            types.push_back(rig.outbox.sent[i].message.Type());
    EXPECT_EQ(types, (std::vector<int32_t>{7, 47, 55, 9}));
    EXPECT_EQ(rig.dealer->ChipsInPlay(), rig.dealer->ChipsBoughtIn() - rig.dealer->ChipsCashedOut());
}

// An account back at a table where it holds no seat (the room started again without it): it
// watches, and every free seat is told left, so the client that still thinks itself seated
// lets its seat go; one that holds a seat is told so, and nothing is left.
TEST(TableSeats, AnAccountRejoiningWithoutASeatIsToldEveryFreeSeatIsLeft)
{
    TableRig rig(TableOf("HNL"), 9, Manner::kPlays);
    const PersonId stranger = 7;
    const size_t before = rig.outbox.sent.size();
    rig.dealer->Rejoin(stranger, "nobody");
    std::vector<std::string> got;
    for (size_t i = before; i < rig.outbox.sent.size(); ++i) {
        const Sent& s = rig.outbox.sent[i];
        ASSERT_EQ(s.person, stranger);
        TString x, e;
        if (s.message.Type() == 9 && s.message.Get("X", x) && s.message.Get("E", e))
            got.push_back(ToStd(x));
        EXPECT_NE(s.message.Type(), 55);
    }
    ASSERT_EQ(rig.outbox.sent[before].message.Type(), 7);
    EXPECT_EQ(got.size(), size_t(rig.table.seats) - size_t(rig.dealer->Row().seated));
    EXPECT_FALSE(got.empty());

    rig.Play(1);
    ASSERT_GE(rig.seat, 0);
    const size_t back = rig.outbox.sent.size();
    rig.dealer->Rejoin(rig.person, "tester");
    for (size_t i = back; i < rig.outbox.sent.size(); ++i) {
        TString e;
        EXPECT_FALSE(rig.outbox.sent[i].message.Type() == 9 && rig.outbox.sent[i].message.Get("E", e));
    }
}

// An account that leaves in the middle of a hand (logging out) and comes back before the
// hand ends is told it holds its seat: it keeps it, and is dealt and asked again.
TEST(TableSeats, AnAccountBackBeforeItsLeaveTookEffectKeepsItsSeat)
{
    TableRig rig(TableOf("HNL"), 9, Manner::kPlays);
    rig.Play(2);
    ASSERT_GE(rig.seat, 0);
    const int seat = rig.seat;
    // Out while its hand runs: the seat stays until the hand ends.
    const uint64_t hand = rig.dealer->HandsDealt();
    rig.dealer->Take(rig.person, CQZMessage(msgtype::kLeaveTable, TString(std::to_string(rig.table.id))));
    rig.dealer->Watch(rig.person, "tester");
    ASSERT_EQ(rig.dealer->HandsDealt(), hand) << "back within the same hand";
    const size_t back = rig.outbox.sent.size();
    rig.read = back;
    rig.Play(hand + 3);
    EXPECT_EQ(rig.seat, seat) << "the seat was taken from the account that came back";
    const bool asked = std::any_of(rig.outbox.sent.begin() + long(back), rig.outbox.sent.end(), [&](const Sent& s) {
        TString kind;
        return s.person == rig.person && s.message.Type() == 4 && s.message.Get("T", kind) && ToStd(kind) == "ACTION";
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(rig.problems.empty()) << rig.problems.front();
}

// A person who folds with chips in the pot and leaves before the hand ends: the chips stay in
// the pot for the winner, and the seat goes once the hand is over.
TEST(TableSeats, ALeaverWhoFoldedLeavesItsChipsInThePot)
{
    const CatalogTable& t = TableOf("HNL");
    Bank bank;
    bank.Add({"p", "pw", 100000000, 100000000});
    RecordingOutbox outbox;
    TableSettings settings;
    settings.seed = 61;
    settings.botDelayMinMs = settings.botDelayMaxMs = 0;
    settings.botTrials = 1;
    Table dealer(t, settings, outbox, bank);
    const TString name(dealer.Id());
    dealer.Watch(1, "p");
    CQZMessage buy(msgtype::kBuyIn, name);
    buy.Set("D", "-1");
    buy.Set("A", FormatCents(t.maxBuyInCents));
    dealer.Take(1, buy);

    // Post the blind when asked, then fold at the first action.
    uint64_t now = 0;
    size_t read = 0;
    bool folded = false;
    for (int step = 0; step < 2000 && !folded; ++step) {
        const uint64_t next = dealer.Advance(now);
        now = next == kNever ? now + 1000 : std::max(now + 1, next);
        for (; read < outbox.sent.size(); ++read) {
            const Sent& sent = outbox.sent[read];
            TString kind, id;
            if (sent.person != 1 || sent.message.Type() != 4 || !sent.message.Get("T", kind) ||
                !sent.message.Get("Q", id))
                continue;
            CQZMessage answer(75, name);
            answer.Set("Q", id);
            answer.Set("R", "a"); // "Post Big Blind", then "Fold"
            dealer.Take(1, answer);
            folded = ToStd(kind) == "ACTION";
        }
    }
    ASSERT_TRUE(folded);
    ASSERT_TRUE(dealer.InHand());
    const uint64_t hand = dealer.HandsDealt();
    dealer.Take(1, CQZMessage(msgtype::kLeaveTable, name));
    EXPECT_EQ(dealer.ChipsInPlay(), dealer.ChipsBoughtIn() - dealer.ChipsCashedOut());
    EXPECT_EQ(dealer.ChipsCashedOut(), 0) << "the seat went before the hand ended";
    for (int step = 0; step < 2000 && dealer.HandsDealt() == hand; ++step) {
        const uint64_t next = dealer.Advance(now);
        now = next == kNever ? now + 1000 : std::max(now + 1, next);
    }
    EXPECT_EQ(dealer.ChipsInPlay(), dealer.ChipsBoughtIn() - dealer.ChipsCashedOut());
    EXPECT_GT(dealer.ChipsCashedOut(), 0) << "the seat was freed once the hand ended";
}

TEST(TableSeats, BuyInsOutsideTheLimitsOrOnATakenSeatAreRefused)
{
    const CatalogTable& t = TableOf("HNL");
    TableRig rig(t, 1, Manner::kPlays);
    const auto refusals = [&] {
        return std::count_if(rig.outbox.sent.begin(), rig.outbox.sent.end(),
                             [](const Sent& s) { return s.message.Type() == 36; });
    };
    EXPECT_EQ(refusals(), 0);
    PersonId other = 2;
    rig.dealer->Watch(other, "tester2");
    const struct {
        const char* seat;
        int64_t amount;
    } rows[] = {{"0", t.maxBuyInCents},
                {"x", t.maxBuyInCents},
                {"99", t.maxBuyInCents},
                {"-1", t.minBuyInCents - 1},
                {"-1", t.maxBuyInCents + 1}};
    for (const auto& row : rows) {
        CQZMessage buy(8, TString(std::to_string(t.id)));
        buy.Set("D", row.seat);
        buy.Set("A", FormatCents(int32_t(row.amount)));
        rig.dealer->Take(other, buy);
    }
    EXPECT_EQ(refusals(), 5); // tester2 has no account: refused by the bank even at a good amount
    EXPECT_EQ(rig.dealer->ChipsInPlay(), rig.dealer->ChipsBoughtIn() - rig.dealer->ChipsCashedOut());
}

} // namespace
} // namespace room

namespace room {
namespace {

// The scenes' set-ups: at the table whose computer players put all in, the first hand opens
// side pots; after it the seat named steps away and is held, as every later state shows.
TEST(TableSceneSetUps, AllInsOpenSidePotsAndASeatIsHeldAfterTheFirstHand)
{
    const CatalogTable& t = TableOf("HNL");
    ASSERT_GE(t.players.size(), 3u);
    Bank bank;
    RecordingOutbox outbox;
    TableSettings settings;
    settings.seed = 5;
    settings.botDelayMinMs = settings.botDelayMaxMs = 0;
    settings.botTrials = 1;
    settings.allInTable = t.id;
    settings.heldTable = t.id;
    settings.heldSeat = t.players[1].seat;
    Table dealer(t, settings, outbox, bank);
    dealer.Watch(1, "");
    uint64_t now = 0;
    for (int step = 0; step < 5000 && dealer.HandsDealt() < 2; ++step) {
        const uint64_t next = dealer.Advance(now);
        now = next == kNever ? now + 1000 : std::max(now + 1, next);
    }
    ASSERT_GE(dealer.HandsDealt(), 2u);
    const std::string seat = std::to_string(settings.heldSeat);
    bool sidePot = false, held = false;
    for (const Sent& s : outbox.sent) {
        TString v, x, e, r;
        sidePot = sidePot || (s.message.Type() == 16 && s.message.Get("P1T", v));
        held = held || (s.message.Type() == 9 && s.message.Get("X", x) && ToStd(x) == seat && s.message.Get("E", e) &&
                        s.message.Get("R", r) && ToStd(r) == "1");
    }
    EXPECT_TRUE(sidePot);
    EXPECT_TRUE(held);
    TString value;
    const CQZMessage state = dealer.StateNow(2);
    EXPECT_TRUE(state.Get(TString("U" + seat + "R"), value) && ToStd(value) == "1");
    EXPECT_FALSE(state.Get(TString("U" + seat + "N"), value));
    EXPECT_EQ(dealer.ChipsInPlay(), dealer.ChipsBoughtIn() - dealer.ChipsCashedOut());
}

} // namespace
} // namespace room

namespace room {
namespace {

// The tourney table: after its first hand the person seated is asked for the rebuy, and once
// that is answered for the add-on; a yes is paid from the account's cash and its chips join the
// stack (at the next hand when one is under way); an answer to nothing asked, or asked twice, changes nothing.
TEST(TableSceneSetUps, TheTourneyTableOffersTheRebuyThenTheAddOn)
{
    const CatalogTable& t = TableOf("HNL");
    const Accounts accounts = Accounts::Parse("tester pw 1000.00 1000000\n", "rig");
    Bank bank(accounts);
    RecordingOutbox outbox;
    TableSettings settings;
    settings.botDelayMinMs = settings.botDelayMaxMs = 0;
    settings.botTrials = 1;
    settings.tourneyTable = t.id;
    Table dealer(t, settings, outbox, bank);
    dealer.Watch(1, "tester");
    CQZMessage buy(8, TString(std::to_string(t.id)));
    buy.Set("D", "-1");
    buy.Set("A", FormatCents(int32_t(t.maxBuyInCents)));
    dealer.Take(1, buy);

    const auto offers = [&] {
        std::vector<std::string> seen;
        for (const Sent& s : outbox.sent) {
            TString seconds, addOn;
            if (s.message.Type() == msgtype::kRebuyPrompt && s.person == 1 && s.message.Get("T", seconds))
                seen.push_back(ToStd(seconds) + (s.message.Get("AO", addOn) ? " add-on" : " rebuy"));
        }
        return seen;
    };
    const auto answer = [&](const char* rb, bool addOn) {
        CQZMessage m(msgtype::kRebuyPrompt, TString(std::to_string(t.id)));
        m.Set("RB", rb);
        if (addOn)
            m.Set("AO", "1");
        dealer.Take(1, m);
    };
    const auto logged = [&](const std::string& line) {
        return std::find(outbox.log.begin(), outbox.log.end(), line) != outbox.log.end();
    };
    const std::string at = "tester@" + std::to_string(t.id);

    answer("1", false);
    EXPECT_TRUE(logged("tourney rebuy " + at + ": not offered"));
    uint64_t now = 0;
    for (int step = 0; step < 5000 && offers().empty(); ++step) {
        const uint64_t next = dealer.Advance(now);
        now = next == kNever ? now + 1000 : std::max(now + 1, next);
    }
    ASSERT_EQ(offers(), std::vector<std::string>{"30 rebuy"});

    const int64_t before = dealer.ChipsInPlay();
    answer("1", false);
    EXPECT_TRUE(logged("tourney rebuy " + at + ": yes"));
    EXPECT_EQ(dealer.ChipsInPlay(), before + kTourneyChipsCents);
    EXPECT_EQ(bank.Of("tester").cash, 100000 - kTourneyPriceCents);
    EXPECT_EQ(offers(), (std::vector<std::string>{"30 rebuy", "30 add-on"}));

    answer("0", true);
    EXPECT_TRUE(logged("tourney add-on " + at + ": no"));
    answer("1", true);
    answer("1", false);
    EXPECT_TRUE(logged("tourney add-on " + at + ": not offered"));
    EXPECT_EQ(dealer.ChipsInPlay(), before + kTourneyChipsCents);
    EXPECT_EQ(offers().size(), 2u);
    EXPECT_EQ(dealer.ChipsInPlay(), dealer.ChipsBoughtIn() - dealer.ChipsCashedOut());
}

// Only the seated are shown the chip buttons, unless a scene asks that watchers see them too.
TEST(TableSceneSetUps, WatchersSeeTheChipButtonsOnlyWhenAsked)
{
    const CatalogTable& t = TableOf("HNL");
    Bank bank;
    RecordingOutbox outbox;
    for (const bool shown : {false, true}) {
        TableSettings settings;
        settings.watcherChips = shown;
        Table dealer(t, settings, outbox, bank);
        dealer.Watch(1, "");
        TString rb;
        ASSERT_TRUE(dealer.StateNow(1).Get("RB", rb));
        EXPECT_EQ(ToStd(rb), shown ? "1" : "0");
    }
}

// The last hand's summary, asked for from the table: its id, then its play-by-play.
TEST(TableQueries, TheHandSummaryTellsTheLastHand)
{
    TableRig rig(TableOf("HNL"), 3, Manner::kPlays);
    rig.Play(2);
    rig.dealer->Take(rig.person, CQZMessage(88, TString(rig.dealer->Id())));
    const CQZMessage& answer = rig.outbox.sent.back().message;
    ASSERT_EQ(answer.Type(), 88);
    TString text;
    ASSERT_TRUE(answer.Get("H", text));
    const std::string summary = ToStd(text);
    EXPECT_EQ(summary.rfind("Hand " + std::to_string(rig.table.id * 1000000ull + 1) + "\n", 0), 0u) << summary;
    EXPECT_NE(summary.find(" wins "), std::string::npos) << summary;
    EXPECT_EQ(summary.find("sits down"), std::string::npos) << "a line from outside the hand: " << summary;
}

} // namespace
} // namespace room
