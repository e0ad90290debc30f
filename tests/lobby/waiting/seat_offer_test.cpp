#include "lobby/waiting/seat_offer.h"

#include <gtest/gtest.h>

#include "lobby/waiting/offer_queue.h"

namespace {

CQZMessage Offer(const char* table, std::initializer_list<std::pair<const char*, const char*>> keys)
{
    CQZMessage m(38, table);
    for (const auto& [k, v] : keys)
        m.Set(k, v);
    return m;
}

} // namespace

TEST(SeatOffer, ReadsTheOffersFields)
{
    EXPECT_FALSE(SeatOffer::FromMessage(Offer("", {{"N", "x"}})));
    struct Case {
        CQZMessage message;
        int32_t first, second;
        int seconds;
    } cases[] = {
        {Offer("10001", {{"N", "Local"}, {"S", "NL $1/$2"}, {"A", "40.5"}, {"NS", "9"}, {"XS", "200"}, {"T", "30"}}),
         4050, 20000, 30},
        {Offer("10001", {{"NS", "1,234.567"}}), 123456, 0, 0},
        {Offer("10001", {{"T", "abc"}, {"A", "x"}}), 0, 0, 0},
        {Offer("10001", {{"T", "99999999999"}}), 0, 0, 1000000},
    };
    for (const Case& c : cases) {
        const auto offer = SeatOffer::FromMessage(c.message);
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->tableId, "10001");
        EXPECT_EQ(offer->firstCents, c.first);
        EXPECT_EQ(offer->secondCents, c.second);
        EXPECT_EQ(offer->seconds, c.seconds);
    }
}

TEST(SeatOffer, CountdownRunsFromTDownToOneAndDeclinesASecondLater)
{
    SeatOffer offer;
    offer.tableName = "Local";
    offer.description = "NL $1/$2";
    offer.seconds = 30;
    SeatOfferCountdown countdown(offer.seconds);
    EXPECT_EQ(countdown.Open(offer),
              "Would you like to sitdown at the NL $1/$2 table called 'Local' ? You have 30 seconds to decide");
    for (int shown = 29; shown >= 1; --shown) {
        ASSERT_EQ(countdown.OnTick(offer), SeatOfferCountdown::Tick::kShow);
        EXPECT_EQ(countdown.Question(), SeatOfferQuestion(offer, shown));
    }
    EXPECT_EQ(countdown.OnTick(offer), SeatOfferCountdown::Tick::kDecline);

    for (int seconds : {0, -5}) {
        SeatOfferCountdown never(seconds);
        never.Open(offer);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(never.OnTick(offer), SeatOfferCountdown::Tick::kNothing);
    }
    EXPECT_EQ(SeatDeclineRequest("10001")->Type(), 80);
}

TEST(OfferQueue, ALaterOfferWaitsAndOneForTheSameTableReplacesIt)
{
    OfferQueue queue;
    SeatOffer a{"1", "A", "", 0, 0, 30};
    SeatOffer b{"2", "B", "", 0, 0, 30};
    SeatOffer b2{"2", "B", "", 0, 0, 10};
    ASSERT_TRUE(queue.Arrive(a));
    EXPECT_FALSE(queue.Arrive(b));
    EXPECT_FALSE(queue.Arrive(b2));
    EXPECT_EQ(queue.Waiting(), 1u);
    const auto next = queue.Closed();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->seconds, 10);
    EXPECT_TRUE(queue.Busy());
    EXPECT_FALSE(queue.Closed());
    EXPECT_FALSE(queue.Busy());
}
