/*
 * Reads an offer message into a SeatOffer, words its question with the seconds left, and builds
 * the answer that turns the seat down.
 */
#include "lobby/waiting/seat_offer.h"

#include <algorithm>

#include "framework/amount.h"
#include "lobby/waiting/waiting_model.h"

namespace {

std::string Value(const CQZMessage& message, const char* key)
{
    TString value;
    return message.Get(key, value) ? ToStd(value) : std::string();
}

// "30" gives 30, "-5" gives -5, "12x" stops at the x with 12, and empty text gives 0. Capping n
// after each digit keeps the next multiplication in range.
int Seconds(const std::string& text)
{
    // Digits only, bounded: a huge value is a long wait, not an overflow.
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - '0'), 1000000);
    return int(negative ? -n : n);
}

} // namespace

std::optional<SeatOffer> SeatOffer::FromMessage(const CQZMessage& message)
{
    if (message.Name().empty())
        return std::nullopt;
    SeatOffer offer;
    offer.tableId = ToStd(message.Name());
    offer.tableName = Value(message, "N");
    offer.description = Value(message, "S");
    TString amount;
    // "NS" is looked up only when "A" is absent; with neither, the amount stays 0.
    if (message.Get("A", amount) || message.Get("NS", amount))
        offer.firstCents = ParseAmountStr(amount);
    offer.secondCents = ParseAmountStr(TString(Value(message, "XS").c_str()));
    offer.seconds = Seconds(Value(message, "T"));
    return offer;
}

std::string SeatOfferQuestion(const SeatOffer& offer, int seconds)
{
    return "Would you like to sitdown at the " + offer.description + " table called '" + offer.tableName +
           "' ? You have " + std::to_string(seconds) + " seconds to decide";
}

// With 2 seconds, Open shows 2 and leaves 1, the first tick shows 1 and leaves 0, and the second
// tick declines. With 0 seconds Open leaves -1, which OnTick answers with kNothing from then on.
std::string SeatOfferCountdown::Open(const SeatOffer& offer)
{
    m_question = SeatOfferQuestion(offer, m_left);
    --m_left;
    return m_question;
}

SeatOfferCountdown::Tick SeatOfferCountdown::OnTick(const SeatOffer& offer)
{
    if (m_left == 0)
        return Tick::kDecline;
    if (m_left < 0)
        return Tick::kNothing;
    m_question = SeatOfferQuestion(offer, m_left);
    --m_left;
    return Tick::kShow;
}

std::unique_ptr<CQZMessage> SeatDeclineRequest(const std::string& tableId)
{
    return std::make_unique<CQZMessage>(kSeatDeclineMessage, TString(std::string_view(tableId)));
}
