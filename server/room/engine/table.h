#pragma once
// One ring table of the room: its seats, the people watching, and the hand it deals. It runs
// on the room loop's thread only and never touches a socket: what it says goes to an outbox,
// addressed to one person at a time, and time comes in through Advance.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "server/room/cards/deck.h"
#include "server/room/catalog.h"
#include "server/room/engine/bank.h"
#include "server/room/rules/game.h"
#include "server/room/rules/structure.h"
#include "server/room/table/betting_round.h"
#include "server/room/table/pots.h"
#include "server/room/wire/action_offer.h"

namespace room {

using PersonId = uint64_t;
// What the tourney table's rebuy and add-on each cost (in cash) and bring (in chips).
inline constexpr int64_t kTourneyPriceCents = 500;
inline constexpr int64_t kTourneyChipsCents = 200000;
inline constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

struct TableSettings {
    uint64_t seed = 1;
    uint32_t botDelayMinMs = 800; // a computer player thinks this long, seeded, up to the max
    uint32_t botDelayMaxMs = 1600;
    uint32_t turnTimeMs = 20000; // a person's time to answer a query
    uint32_t pauseMs = 1500; // between streets and before the next hand
    uint32_t showdownMs = 3000; // the cards stay up this long
    int botTrials = 200; // deals a computer player tries to judge its chance
    bool tableChat = false; // a computer player in the hand says a line at each flop
    std::string holdFile; // while this file exists no new hand starts (a table at rest)
    // A scene's set-up: at this table, the computer player at this seat steps away after the
    // first hand, and its seat is held for it (0: none).
    uint32_t heldTable = 0;
    int heldSeat = -1;
    // A scene's set-up: at this table every computer player puts all its chips in at each
    // turn (or calls what it cannot raise), so its all-ins open side pots (0: none).
    uint32_t allInTable = 0;
    // A scene's set-up: this table opens as a multi-table tourney's; after its first hand each
    // person seated is offered the rebuy, and once that is answered the add-on (0: none).
    uint32_t tourneyTable = 0;
    // A scene's set-up: a watcher's table state switches the chip buttons on too.
    bool watcherChips = false;
};

class TableOutbox {
public:
    virtual ~TableOutbox() = default;
    virtual void Send(PersonId person, const CQZMessage& message) = 0;
    virtual void Log(const std::string& line) = 0;
};

// What the lists show of a live table.
struct TableRow {
    int seated = 0;
    int64_t averagePotCents = 0;
    std::vector<std::pair<std::string, int64_t>> players; // name, chips
};

class Table {
public:
    Table(const CatalogTable& table, const TableSettings& settings, TableOutbox& outbox, Bank& bank);

    const CatalogTable& Catalog() const { return m_table; }
    // What a person sees of the table now, as the full table state.
    CQZMessage StateNow(PersonId person) const { return StateFor(person); }
    std::string Id() const { return std::to_string(m_table.id); }

    // A person opens the table (sends it the whole state); again after a reconnection.
    void Watch(PersonId person, const std::string& account);
    // A person back at a table it held a seat at before this room started: it watches, and
    // when no seat here is its own, every free seat is told left, so its client lets go.
    void Rejoin(PersonId person, const std::string& account);
    // A message from a person about this table (named by it).
    void Take(PersonId person, const CQZMessage& message);
    // The person's link is gone: its seat is disconnected, folded at its turn and sat out.
    void Disconnect(PersonId person);
    // Runs whatever is due at `nowMs`; returns when it next needs to run (kNever: only when
    // something comes in).
    uint64_t Advance(uint64_t nowMs);

    TableRow Row() const;
    uint64_t HandsDealt() const { return m_handsDealt; }
    bool InHand() const { return m_inHand; }
    // Every chip at the table: stacks and what is in the middle. Bought-in chips in,
    // cashed-out chips out; nothing else changes it.
    int64_t ChipsInPlay() const;
    int64_t ChipsBoughtIn() const { return m_boughtIn; }
    int64_t ChipsCashedOut() const { return m_cashedOut; }

private:
    struct SeatState {
        bool taken = false;
        bool bot = false;
        std::string name;
        PersonId person = 0;
        int64_t stack = 0;
        int64_t boughtIn = 0;
        int64_t rebuy = 0; // added at the next hand's start
        bool sittingOut = false;
        bool sitOutNext = false;
        bool connected = true;
        bool leaving = false;
        bool held = false; // not taken: kept for a player who stepped away, offered to none
        int tourneyOffer = 0; // at the tourney table: 0 none yet, 1 the rebuy asked, 2 the add-on, 3 both answered
        int avatar = 0;
        // This hand.
        bool inHand = false;
        bool folded = false;
        std::vector<int> cards;
        std::vector<bool> up; // stud: dealt face up
        int64_t put = 0; // all it put in this hand
        int64_t bet = 0; // in front of it this round
        int drawn = 0; // Badugi: cards changed at the last draw
        // A person new at the table posts a big blind or waits until the big blind is its own.
        bool newcomer = false;
        bool waitsForBigBlind = false;

        // Ready for a hand, dealt in or not.
        void ClearHand(bool dealtIn)
        {
            inHand = dealtIn;
            folded = false;
            cards.clear();
            up.clear();
            bet = 0;
            drawn = 0;
        }
    };
    struct Post {
        int seat = -1;
        int64_t amount = 0;
        const char* caption = ""; // of the play-by-play and the seat
        const char* kind = ""; // the posting query's "T"
        bool big = false; // the big blind (or a newcomer's)
    };
    struct Person {
        std::string account;
        int seat = -1;
    };
    enum class Wait { kNone, kPause, kPost, kAction, kDraw, kShow };

    // People and seats (table.cpp).
    void SendTo(PersonId person, const CQZMessage& message);
    void SendAll(const CQZMessage& message);
    void Refuse(PersonId person, const std::string& text);
    void BuyIn(PersonId person, const CQZMessage& message);
    void Rebuy(PersonId person, const CQZMessage& message);
    // The tourney table's offers and the person's answers to them.
    void OfferTourneyChips(int seat);
    void TourneyAnswer(PersonId person, const CQZMessage& message);
    void AddChips(int seat, int64_t amount);
    void Leave(PersonId person);
    void FreeSeat(int seat);
    // The seat's computer player steps away; the seat is held for it.
    void HoldSeat(int seat);
    void SitOut(PersonId person, bool out);
    // The room sat the seat out (or in): the person's "Sit Out Next Hand" box follows.
    void MirrorSitOut(int seat);
    void Answer(PersonId person, const CQZMessage& message);
    void Chat(PersonId person, const CQZMessage& message);
    void BotSays(); // a computer player still in the hand says a scripted line
    void Log(const std::string& line) { m_outbox.Log(line); }
    CQZMessage Named(int32_t type) const;
    CQZMessage StateFor(PersonId person) const;
    CQZMessage SeatMessage(int seat) const;
    std::string ChipsText(int seat) const;
    int SeatOf(PersonId person) const;

    // The hand (hand.cpp).
    bool StartHand();
    bool IsHeld() const;
    void QueuePosts();
    void NextPost();
    void ApplyPost(int seat, char choice);
    void PostChips(int seat, int64_t amount, const char* caption);
    void DealIn();
    void CancelHand();
    void DealPocket(int count, int faceUpFrom);
    void SendPocket();
    void SendOwnCards(int seat, bool dealt);
    void BeginBetting();
    void AskNext();
    void Ask(int seat);
    void SendQuery(int seat, const char* kind);
    void ApplyAction(int seat, Action action, int64_t to, const char* how);
    void EndRound();
    void NextStreet();
    void BeginDraw();
    void AskDraw();
    void ApplyDraw(int seat, const std::vector<int>& places, const char* how);
    std::vector<Stake> Stakes() const;
    std::vector<std::pair<size_t, Share>> Shares() const; // pot index, share
    void ShowCards(int seat, CQZMessage& message) const; // its cards as a showdown's keys
    // A pot's share to its stack, told to the table (with its own status line when announced).
    void Pay(int seat, int64_t amount, bool announce = true);
    void Showdown();
    void AskShow();
    void ApplyShow(int seat, char choice);
    void Reveal();
    void AwardAlone(int winner);
    void PayAlone();
    void FinishHand();
    void Pause(uint32_t ms, void (Table::*next)());
    void TimeOut();
    void BotTurn();
    std::vector<int> SeatsInHand() const; // not folded, seat order
    std::vector<int> ActingOrder(int first) const; // in-hand seats from `first` on
    int64_t PotTotal() const;
    int StreetCount() const;
    Round RoundFor(int street) const;
    std::string StreetName() const;
    // The play-by-play line on the message; the hand's lines are kept for its summary.
    void PlayLine(const std::string& line, int kind, CQZMessage& message);

    const CatalogTable m_table;
    const TableSettings m_settings;
    TableOutbox& m_outbox;
    Bank& m_bank;
    const Game m_game;
    const Limit m_limit;
    Rng m_rng;

    std::vector<SeatState> m_seats;
    std::map<PersonId, Person> m_people;
    uint64_t m_now = 0;
    int64_t m_boughtIn = 0;
    int64_t m_cashedOut = 0;

    // The hand.
    bool m_inHand = false;
    uint64_t m_handsDealt = 0;
    std::string m_handId;
    std::string m_lastHandId;
    std::vector<std::string> m_handLines, m_lastHandLines; // the play-by-play, for the hand's summary
    int m_dealer = -1;
    int m_street = 0;
    std::optional<Deck> m_deck;
    std::vector<int> m_board;
    std::vector<int> m_discards;
    std::optional<BettingRound> m_round;
    int64_t m_roundPot = 0; // in the middle before this round
    int64_t m_potTotal = 0; // pots of the hands dealt, for the average
    int m_drawRound = 0;
    std::vector<int> m_showQueue; // persons asked to show or muck, in turn
    size_t m_showNext = 0;
    bool m_showAlone = false; // the one seat left: asked whether to show
    std::set<int> m_mucked;
    std::vector<Post> m_posts;
    size_t m_postNext = 0;
    std::vector<int> m_drawOrder;
    size_t m_drawNext = 0;

    // What the table waits for.
    Wait m_wait = Wait::kNone;
    uint64_t m_deadline = kNever;
    uint64_t m_halfTime = kNever;
    void (Table::*m_next)() = nullptr;
    int m_actor = -1;
    uint64_t m_queryCount = 0;
    std::string m_queryId;
    CQZMessage m_query; // as sent, for asking again
    TString m_queryType;
    ActionOffer m_offer;
    bool m_badAnswer = false;
    bool m_resting = false; // held between hands, and said so
};

} // namespace room
