#include "lobby/tourney/tourney_info_model.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "protocol/message.h"

namespace {

using Keys = std::initializer_list<std::pair<const char*, const char*>>;

CQZMessage Info(Keys keys)
{
    CQZMessage m(198);
    m.Set("T", "500");
    for (const auto& [k, v] : keys)
        m.Set(k, v);
    return m;
}

CQZMessage Players(std::initializer_list<std::initializer_list<const char*>> players)
{
    // id, name, place, table, chips, prize
    CQZMessage m(198);
    int i = 0;
    for (const auto& p : players) {
        const char* const* f = p.begin();
        const std::string n = std::to_string(i++);
        const char* suffixes[] = {"I", "N", "P", "T", "B", "Z"};
        for (size_t k = 0; k < p.size(); ++k)
            if (f[k])
                m.Set(TString(("P" + n + suffixes[k]).c_str()), f[k]);
    }
    return m;
}

} // namespace

TEST(TourneyInfoModel, TablesStopAtTheFirstIncompleteRowAndNoTablesEmptyTheList)
{
    TourneyInfoModel model;
    model.Fill(Info({{"T0I", "3"},
                     {"T0N", "Table 3"},
                     {"T0C", "8"},
                     {"T1I", "7"},
                     {"T1N", "Table 7"},
                     {"T2I", "9"},
                     {"T2N", "Table 9"},
                     {"T2C", "6"}}),
               "");
    ASSERT_EQ(model.Tables().size(), 1u);
    EXPECT_EQ(model.Tables()[0].number, 3);
    EXPECT_EQ(model.Tables()[0].players, "8");
    model.Fill(Info({}), "");
    EXPECT_TRUE(model.Tables().empty());
}

TEST(TourneyInfoModel, PlayersKeepPlacesPrizesChipsAndSeating)
{
    TourneyInfoModel model;
    model.Fill(Players({{"20", "Bea", "-1", "3", "1,250.50", "-1"},
                        {"100", "Al", "4", nullptr, "0", "$50"},
                        {"3", "Cy", nullptr, "3", "900", nullptr}}),
               "");
    ASSERT_EQ(model.Players().size(), 3u);
    // Byte order of the id texts.
    std::vector<std::string> ids;
    for (const auto& [id, p] : model.Players())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"100", "20", "3"}));
    const TourneyPlayer& bea = model.Players().at("20");
    EXPECT_EQ(bea.place, "");
    EXPECT_EQ(bea.prize, "");
    EXPECT_EQ(bea.chips, "1,250.50");
    EXPECT_EQ(model.Players().at("100").table, -1);
    EXPECT_EQ(model.Players().at("100").place, "4");
    const auto at3 = model.PlayersAt(3);
    ASSERT_EQ(at3.size(), 2u);
    EXPECT_EQ(at3[0]->name, "Bea");
    EXPECT_EQ(at3[1]->name, "Cy");
    EXPECT_TRUE(model.HasPlayersAt(-1));
    EXPECT_FALSE(model.HasPlayersAt(5));
    EXPECT_EQ(model.FindPlayer(3)->name, "Cy");
    // 1250.50 + 900 over the two still in.
    EXPECT_EQ(model.AverageLine(), "Average chip count : 1075.25");
}

TEST(TourneyInfoModel, AverageAndPosition)
{
    struct Case {
        const char* me;
        CQZMessage message;
        const char* line;
    } cases[] = {
        {"", Players({}), "Average chip count : N/A"},
        {"carl",
         Players({{"1", "Ann", nullptr, "1", "5000"},
                  {"2", "Carl", nullptr, "1", "3000"},
                  {"3", "Dee", nullptr, "2", "2500"}}),
         "Average chip count : 3500\nYour current position : 2 / 3"},
        {"Ann", Players({{"1", "Ann", "7", "1", "0"}, {"2", "Bob", nullptr, "1", "3000"}}),
         "Average chip count : 3000\nYour current position : 7 / 2"},
        // Everyone placed: nobody to divide among.
        {"Ann", Players({{"1", "Ann", "2", "1", "0"}, {"2", "Bob", "1", "1", "0"}}),
         "Average chip count : N/A\nYour current position : 2 / 2"},
        {"Zed", Players({{"1", "Ann", nullptr, "1", "10"}}), "Average chip count : 10"},
    };
    for (const Case& c : cases) {
        TourneyInfoModel model;
        EXPECT_EQ(model.AverageLine(), TourneyInfoModel::kFirstAverageLine);
        model.Fill(c.message, c.me);
        EXPECT_EQ(model.AverageLine(), c.line) << c.me;
    }
}

TEST(TourneyInfoModel, PayoutBandsExpandInPlaceOrderWithinBounds)
{
    TourneyInfoModel model;
    model.Fill(Info({{"O0S", "2"},
                     {"O0E", "3"},
                     {"O0A", "$100"},
                     {"O1S", "1"},
                     {"O1E", "1"},
                     {"O1A", "$500"},
                     {"O2S", "5"},
                     {"O2E", "4"},
                     {"O2A", "$1"},
                     {"O3S", "0"},
                     {"O3E", "0"},
                     {"O3A", "$2"},
                     {"PI", "Top three paid"},
                     {"F", "Good luck"}}),
               "");
    ASSERT_EQ(model.Payout().size(), 3u);
    EXPECT_EQ(model.Payout()[0].place, 1);
    EXPECT_EQ(model.Payout()[0].prize, "$500");
    EXPECT_EQ(model.Payout()[2].place, 3);
    EXPECT_EQ(model.Payout()[2].prize, "$100");
    EXPECT_EQ(model.PanelText(), "Top three paid");
    EXPECT_EQ(model.BottomText(), "Good luck");

    const std::pair<const char*, size_t> widths[] = {{"12", 12}, {"13", 13}, {"2000000000", 10000}};
    for (const auto& [end, rows] : widths) {
        model.Fill(Info({{"O0S", "1"}, {"O0E", end}, {"O0A", "$1"}}), "");
        EXPECT_EQ(model.Payout().size(), rows);
        EXPECT_EQ(model.PrizeColumnWidth(), rows < 13 ? 113 : 97);
    }
    EXPECT_EQ(model.PanelText(), "");
}
