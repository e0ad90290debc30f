/*
 * Turns the betting choices open to a seat into button captions and raise bounds, and reads the
 * seat's answer back against that same offer. OfferFor keeps a copy of the choices, so ReadAnswer
 * judges the answer by the numbers the player was shown. The last two functions convert between
 * cents and the plain text of the amount box.
 */
#include "server/room/wire/action_offer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "framework/amount.h"

namespace room {
namespace {

// Captions show amounts as the client does: whole amounts without the cents.
std::string CaptionAmount(int64_t cents)
{
    // Narrowed to 32 bits, so captions hold for amounts up to 21,474,836.47.
    return ToStd(FormatCents(static_cast<int32_t>(cents)));
}

} // namespace

ActionOffer OfferFor(Limit limit, const Round& round, const Choices& choices)
{
    ActionOffer offer;
    offer.choices = choices;
    // The bring-in is forced: post it or complete, no folding.
    if (BringsIn(round)) {
        // Sent under the same key as a check or call, so ReadAnswer needs no case for it. Leaving
        // out "a" here is what makes a fold refused.
        offer.captions.emplace_back("b", "Bring In " + CaptionAmount(choices.call));
    } else {
        offer.captions.emplace_back("a", "Fold");
        offer.captions.emplace_back("b",
                                    choices.call == 0 ? std::string("Check") : "Call " + CaptionAmount(choices.call));
    }
    if (choices.raise) {
        // Over a bring-in, or in its place, the first full bet completes it.
        const char* word = BringsIn(round) || (round.highBet > 0 && round.bets == 0) ? "Complete "
                           : round.highBet == 0                                      ? "Bet "
                                                                                     : "Raise ";
        // The amount is the total the seat raises to, not what it adds.
        offer.captions.emplace_back("c", word + CaptionAmount(choices.minTo));
        if (limit != Limit::kFixed) {
            offer.amounts = true;
            offer.min = PlainAmount(choices.minTo);
            offer.max = PlainAmount(choices.maxTo);
        } else if (choices.maxTo > choices.minTo) {
            // Stud's open pair: the big bet on a button of its own.
            offer.captions.emplace_back("d", word + CaptionAmount(choices.maxTo));
        }
    }
    return offer;
}

std::optional<Answered> ReadAnswer(const ActionOffer& offer, std::string_view letter, std::string_view amount)
{
    // A letter counts only if it had a caption, so a raise sent when none was open is refused.
    const bool offered = std::any_of(offer.captions.begin(), offer.captions.end(),
                                     [&](const auto& caption) { return caption.first == letter; });
    if (offered && letter == "a")
        return Answered{Action::kFold, 0};
    if (offered && letter == "b")
        return Answered{Action::kCheckOrCall, 0};
    if (offered && letter == "c")
        return Answered{Action::kBetOrRaise, offer.choices.minTo};
    if (offered && letter == "d")
        return Answered{Action::kBetOrRaise, offer.choices.maxTo};
    // Reached when "d" has no caption. OfferFor sets either the bounds or a "d" button, so the two
    // meanings never meet in one offer. Both bounds are allowed amounts.
    if (letter == "d" && offer.amounts) {
        const std::optional<int64_t> to = ParsePlainAmount(amount);
        if (to && *to >= offer.choices.minTo && *to <= offer.choices.maxTo)
            return Answered{Action::kBetOrRaise, *to};
    }
    return std::nullopt;
}

std::string PlainAmount(int64_t cents)
{
    char text[32];
    // The two-digit padding keeps 405 as "4.05" and not "4.5". The amount must not be negative, or
    // the remainder would carry a sign of its own.
    std::snprintf(text, sizeof text, "%" PRId64 ".%02" PRId64, cents / 100, cents % 100);
    return text;
}

std::optional<int64_t> ParsePlainAmount(std::string_view text)
{
    // Twelve digits and the cents stay below 10^14, far inside 64 bits, so the sums below need no
    // overflow test.
    constexpr size_t kMostDigits = 12;
    const size_t point = text.find('.');
    // With no point, this takes the whole text. A second point lands in the cents, where the
    // length or digit test refuses it.
    const std::string_view whole = text.substr(0, point);
    const std::string_view cents = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > kMostDigits ||
        (point != std::string_view::npos && (cents.empty() || cents.size() > 2)))
        return std::nullopt;
    int64_t value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    int64_t fraction = 0;
    for (char c : cents) {
        if (c < '0' || c > '9')
            return std::nullopt;
        fraction = fraction * 10 + (c - '0');
    }
    // One digit means tenths: "12.5" becomes 1250, while "12.05" stays 1205.
    if (cents.size() == 1)
        fraction *= 10;
    return value * 100 + fraction;
}

} // namespace room
