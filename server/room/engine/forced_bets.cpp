// Before the cards: antes, blinds and a newcomer's big blind, each asked of a person with a
// posting query; computer players post at once.
#include <algorithm>

#include "framework/amount.h"
#include "protocol/message_types.h"
#include "server/room/engine/table.h"
#include "server/room/engine/texts.h"
#include "server/room/rules/blinds.h"

namespace room {
namespace {

constexpr int32_t kPlayerAction = msgtype::kPlayerAction;
constexpr int32_t kCollect = msgtype::kCollectPots;
constexpr int32_t kQueryOver = 32;

} // namespace

// Lists what the seats owe before the deal, then starts asking. The order of m_posts is the order
// of asking, and m_postNext marks the post being settled.
void Table::QueuePosts()
{
    m_posts.clear();
    m_postNext = 0;
    if (IsStud(m_game)) {
        // A fifth of the low stake, but at least one cent: 100 gives 20, while 4 would give 0 and
        // becomes 1.
        const int64_t ante = std::max<int64_t>(1, m_table.lowCents / 5);
        for (int k : ActingOrder(SeatAfter(SeatsInHand(), m_dealer)))
            m_posts.push_back({k, ante, "Ante", "POSTBLIND_S", false});
    } else {
        const bool fixed = m_limit == Limit::kFixed;
        // In fixed limit the stakes are bet sizes, so the blinds are half as large: 100/200 means
        // blinds of 50 and 100, where the other games post 100 and 200.
        const int64_t small = fixed ? std::max<int64_t>(1, m_table.lowCents / 2) : m_table.lowCents;
        const int64_t big = fixed ? m_table.lowCents : m_table.highCents;
        const std::vector<int> in = SeatsInHand();
        const BlindOrder order = OrderOfBlinds(in, m_dealer);
        m_posts.push_back({order.smallBlind, small, "Small Blind", "POSTBLIND_S", false});
        m_posts.push_back({order.bigBlind, big, "Big Blind", "POSTBLIND_B", true});
        if (in.size() >= 3)
            for (int k : in) {
                SeatState& s = m_seats[size_t(k)];
                if (s.newcomer && k != order.smallBlind && k != order.bigBlind)
                    m_posts.push_back({k, big, "Big Blind", "POSTBLIND_N", true});
            }
    }
    // Cleared only now, because the loop above still reads the flag.
    for (SeatState& s : m_seats)
        if (s.inHand)
            s.newcomer = false;
    NextPost();
}

void Table::PostChips(int seat, int64_t amount, const char* caption)
{
    SeatState& s = m_seats[size_t(seat)];
    // A stack shorter than the post goes in whole, so it can't turn negative.
    amount = std::min(amount, s.stack);
    s.stack -= amount;
    // put counts the whole hand, while bet is reset when DealIn collects antes; CancelHand pays
    // back from put, so both must grow here.
    s.put += amount;
    s.bet += amount;
    CQZMessage m = Named(kPlayerAction);
    m.Set("X", TString(std::to_string(seat)));
    m.Set("F", TString(Cents(s.bet)));
    m.Set("B", TString(ChipsText(seat)));
    m.Set("T", caption);
    PlayLine(s.name + ": " + caption + " " + Cents(amount), 6, m);
    SendAll(m);
}

void Table::NextPost()
{
    // Computer players are settled inside the loop. A person's query ends it with m_postNext still
    // on that post, and ApplyPost carries on from there. When no post is left, the hand moves on
    // to the deal.
    while (m_postNext < m_posts.size()) {
        const Post& post = m_posts[m_postNext];
        const SeatState& s = m_seats[size_t(post.seat)];
        // The seat may have left the hand by declining an earlier post.
        if (!s.inHand) {
            ++m_postNext;
            continue;
        }
        if (s.bot) {
            PostChips(post.seat, post.amount, post.caption);
            ++m_postNext;
            continue;
        }
        m_actor = post.seat;
        m_wait = Wait::kPost;
        m_badAnswer = false;
        m_halfTime = kNever;
        SendQuery(post.seat, post.kind);
        return;
    }
    DealIn();
}

void Table::ApplyPost(int seat, char choice)
{
    // A copy, because the insert below may move the vector's elements.
    const Post post = m_posts[m_postNext];
    SeatState& s = m_seats[size_t(seat)];
    m_wait = Wait::kNone;
    m_deadline = kNever;
    m_actor = -1;
    if (!s.bot)
        SendTo(s.person, Named(kQueryOver));
    ++m_postNext;
    // 'a' posts, 'c' waits for the big blind, and any other choice sits the player out.
    if (choice == 'a') {
        PostChips(seat, post.amount, post.caption);
        return NextPost();
    }
    // Not dealt in: sitting out, or waiting for the big blind.
    s.inHand = false;
    if (choice == 'c') {
        s.waitsForBigBlind = true;
    } else {
        s.sittingOut = true;
        s.sitOutNext = true;
    }
    SendAll(SeatMessage(seat));
    if (choice != 'c')
        MirrorSitOut(seat);
    Log(std::string(choice == 'c' ? "waits for the big blind " : "sits out at the blind ") + s.name + "@" + Id());
    // A big blind not posted passes to the next seat that has posted nothing.
    if (post.big && std::string_view(post.kind) == "POSTBLIND_B") {
        // With seats 2, 5 and 7 in and seat 5 declining, seat 7 is asked next, unless it has
        // already put chips in. m_postNext has moved on by now, so the new post lands at the head
        // of those left, and it can be passed on again in the same way.
        const std::vector<int> in = SeatsInHand();
        if (!in.empty()) {
            const int next = SeatAfter(in, seat);
            if (m_seats[size_t(next)].put == 0)
                m_posts.insert(m_posts.begin() + long(m_postNext), {next, post.amount, post.caption, post.kind, true});
        }
    }
    NextPost();
}

void Table::DealIn()
{
    // Declined posts may have left one seat or none, and a hand needs two.
    if (SeatsInHand().size() < 2)
        return CancelHand();
    if (IsStud(m_game)) {
        // The antes go straight into the pot.
        CQZMessage collect = Named(kCollect);
        for (int k : SeatsInHand()) {
            SeatState& s = m_seats[size_t(k)];
            collect.Set(TString("P0C" + std::to_string(k)), TString(Cents(s.bet)));
            collect.Set(TString("P0M" + std::to_string(k)), "0");
            s.bet = 0;
        }
        m_roundPot = PotTotal();
        collect.Set("P0T", TString(Cents(m_roundPot)));
        SendAll(collect);
        DealPocket(3, 2);
    } else {
        DealPocket(HoleCards(m_game), HoleCards(m_game));
    }
    SendPocket();
    BeginBetting();
}

void Table::CancelHand()
{
    Log("table " + Id() + " hand " + m_handId + " called off: too few players");
    for (int k = 0; k < int(m_seats.size()); ++k) {
        SeatState& s = m_seats[size_t(k)];
        // Goes by put rather than inHand, so a seat that posted gets its chips back either way.
        if (s.put == 0)
            continue;
        s.stack += s.put;
        s.put = 0;
        s.bet = 0;
        SendAll(SeatMessage(k));
    }
    FinishHand();
}

} // namespace room
