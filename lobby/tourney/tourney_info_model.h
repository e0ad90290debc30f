#pragma once
// What a multi-table tourney's status message (MTTInfo) says, read into the rows of the
// information window: its tables, players by id and by table, the ranking, the payout bands
// and the average and position line. Qt-free; the window copies the rows into its lists.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CQZMessage;

struct TourneyPlayer {
    std::string id;
    std::string name;
    std::string location;
    int32_t table = -1; // -1 when the message names none
    std::string place; // empty while the player is still in
    std::string chips; // as received
    std::string prize; // empty when none
};

struct TourneyTable {
    int32_t number = 0;
    std::string name;
    std::string players;
};

struct PayoutRow {
    int32_t place = 0;
    std::string prize;
};

class TourneyInfoModel {
public:
    static constexpr int kMaxTables = 9999;
    static constexpr int kMaxPlayers = 9999;
    static constexpr int kMaxBands = 99;
    // However wide the server's bands, the payout list stops here.
    static constexpr size_t kMaxPayoutRows = 10000;
    static constexpr int kPrizeWidth = 113;
    static constexpr int kNarrowPrizeWidth = 97; // leaves room for the scroll bar
    static constexpr const char* kFirstAverageLine = "Average chip count : N/A\nYour current position : N/A";

    // Everything from one status; screenName is the logged-in player's (empty: nobody).
    void Fill(const CQZMessage& message, std::string_view screenName);

    const std::vector<TourneyTable>& Tables() const { return m_tables; }
    // By id text, in byte order.
    const std::map<std::string, TourneyPlayer>& Players() const { return m_players; }
    // The players of a table, in message order, that the players map holds.
    std::vector<const TourneyPlayer*> PlayersAt(int32_t table) const;
    bool HasPlayersAt(int32_t table) const { return m_seating.count(table) != 0; }
    const TourneyPlayer* FindPlayer(int32_t id) const;
    const std::vector<PayoutRow>& Payout() const { return m_payout; }
    int PrizeColumnWidth() const { return m_payout.size() < 13 ? kPrizeWidth : kNarrowPrizeWidth; }
    const std::string& AverageLine() const { return m_average; }
    const std::string& PanelText() const { return m_panel; } // "PI"
    const std::string& BottomText() const { return m_bottom; } // "F"

    // The decimal number of an id text, as the lists keep item data.
    static int32_t IdNumber(std::string_view id);

private:
    void ReadTables(const CQZMessage& message);
    void ReadPlayers(const CQZMessage& message, std::string_view screenName);
    void ReadPayout(const CQZMessage& message);

    std::vector<TourneyTable> m_tables;
    std::map<std::string, TourneyPlayer> m_players;
    std::multimap<int32_t, std::string> m_seating;
    std::vector<PayoutRow> m_payout;
    std::string m_average = kFirstAverageLine;
    std::string m_panel;
    std::string m_bottom;
};
