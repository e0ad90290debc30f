/*
 * Runs the lobby chat and the manager's desk for the game links. Take handles a link's message,
 * Drop forgets a link, and Tick speaks the house line once it is due. The set of subscribers
 * decides whether the house talks: the first one starts its timer and the last one leaving stops
 * it. These three hold m_lock for the whole call, callbacks included, so neither the deliver nor
 * the log callback may call back into them.
 */
#include "server/room/community_desk.h"

#include <iterator>

#include "protocol/message_types.h"

namespace room {
namespace {

struct HouseSaying {
    const char* name;
    const char* text;
};

constexpr HouseSaying kSayings[] = {
    {"Ann", "Anyone up for the 2/4 Holdem table?"},
    {"Bert", "Just flopped a set and everyone folded, typical."},
    {"Cleo", "Good luck at the tables tonight, all!"},
    {"Ann", "The Omaha tables are lively this evening."},
    {"Bert", "Who wants to join me at Shamrock?"},
    {"Cleo", "Nice hand earlier, Bert!"},
    {"Ann", "Taking a short break, back soon."},
    {"Bert", "River cards hate me today."},
    {"Cleo", "Sit & Go starting in a few minutes, come along."},
};
// The gap between house lines is 2000 to 3499 ms, as the remainder stays below the spread.
constexpr uint64_t kHouseMinMs = 2000;
constexpr uint64_t kHouseSpreadMs = 1500;

} // namespace

CommunityDesk::CommunityDesk(Deliver deliver, LogLine log, uint32_t seed)
    : m_deliver(std::move(deliver)), m_log(std::move(log)), m_random(seed)
{}

bool CommunityDesk::Take(PersonId person, const std::string& account, const CQZMessage& message, uint64_t nowMs)
{
    std::lock_guard<std::mutex> hold(m_lock);
    TString text;
    switch (message.Type()) {
    case msgtype::kLobbyChatSubscription: {
        const bool on = message.GetFlag("LC");
        if (on) {
            m_subscribed.insert(person);
            // A timer already running is left alone, so a further subscriber doesn't put off the
            // next line.
            if (m_nextHouse == kNever)
                m_nextHouse = nowMs + 1000;
        } else {
            m_subscribed.erase(person);
            if (m_subscribed.empty())
                m_nextHouse = kNever;
        }
        m_log(std::string("game link: lobby chat ") + (on ? "subscribed" : "left") + " by link " +
              std::to_string(person));
        return true;
    }
    case msgtype::kLobbyChat: {
        // A line that is ignored still returns true: false would tell the caller that the message
        // wasn't the desk's.
        if (account.empty() || !message.Get("M", text) || text.empty())
            return true;
        if (text.length() > kMaxLine) {
            m_log("game link: lobby chat line over " + std::to_string(kMaxLine) + " bytes dropped");
            return true;
        }
        CQZMessage line(msgtype::kLobbyChat);
        line.Set("M", text);
        // The name comes from the account, not from the message, so a sender can't pick another
        // one.
        line.Set("N", TString(account));
        Broadcast(line);
        m_log("game link: lobby chat from " + account + ": " + ToStd(text));
        return true;
    }
    case msgtype::kManagerChatOpen:
        m_log("game link: manager chat opened by " + account);
        m_deliver(person, ManagerLine(kManagerName, "Hello " + account + ", how can I help?"));
        return true;
    case msgtype::kManagerChatLine:
        if (!message.Get("M", text))
            return true;
        m_log("game link: manager chat from " + account + ": " + ToStd(text));
        m_deliver(person, ManagerLine(account, ToStd(text)));
        m_deliver(person, ManagerLine(kManagerName, "Thank you, " + account +
                                                        ". I have noted that and will look into it right away."));
        return true;
    case msgtype::kManagerChatClose: m_log("game link: manager chat closed by " + account); return true;
    default: return false;
    }
}

void CommunityDesk::Drop(PersonId person)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_subscribed.erase(person);
    if (m_subscribed.empty())
        m_nextHouse = kNever;
}

uint64_t CommunityDesk::Tick(uint64_t nowMs)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The next time counts from nowMs, so the loop body runs at most once a call: after a long
    // pause one line is said, not several.
    while (m_nextHouse != kNever && nowMs >= m_nextHouse) {
        HouseLine();
        m_nextHouse = nowMs + kHouseMinMs + m_random() % kHouseSpreadMs;
    }
    return m_nextHouse;
}

void CommunityDesk::HouseLine()
{
    const uint32_t n = m_houseCount++;
    CQZMessage line(msgtype::kLobbyChat);
    if (n % 6 == 1) {
        line.Set("M", "Welcome to the room! Play responsibly and be kind in the chat.");
        line.Set("N", "Room");
        line.Set("A", "1");
    } else if (n % 6 == 4) {
        line.Set("M", "<CR>Freeroll</CR> at <B>20:00</B>");
        line.Set("H", "1");
    } else {
        const HouseSaying& saying = kSayings[m_sayings++ % std::size(kSayings)];
        line.Set("M", saying.text);
        line.Set("N", saying.name);
        // In the transcript, so that a watcher knows what each listener was sent.
        m_log(std::string("game link: lobby chat from house player ") + saying.name + ": " + saying.text);
    }
    Broadcast(line);
}

// The caller holds m_lock. A subscribed sender gets its own line back too.
void CommunityDesk::Broadcast(const CQZMessage& message)
{
    for (const PersonId person : m_subscribed)
        m_deliver(person, message);
}

CQZMessage CommunityDesk::ManagerLine(const std::string& admin, const std::string& text)
{
    CQZMessage line(msgtype::kManagerChat);
    line.Set("ADMINNAME", TString(admin));
    line.Set("MESSAGE", TString(text));
    return line;
}

} // namespace room
