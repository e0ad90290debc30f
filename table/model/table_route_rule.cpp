/*
 * Classifies table messages by type number and reads the values carried by type 1. A type without
 * a case of its own goes to kDispatch, so a new control type needs a case here to be treated
 * apart. Both readers cut the text with BeforeComma and leave their output untouched when they
 * return false.
 */
#include "table/model/table_route_rule.h"

#include "framework/amount.h"
#include "protocol/message_field.h"

namespace tableroute {

namespace {

TString BeforeComma(const TString& text)
{
    // Text without a comma is used whole; "250,3" gives "250".
    const uint32_t comma = text.FindChar(',');
    return comma == TString::npos ? text : text.Substr(0, comma);
}

} // namespace

Route RouteOf(int32_t type)
{
    switch (type) {
    case -1: return Route::kIgnore;
    case tablemsg::kUserAmount: return Route::kUserAmount;
    case tablemsg::kQuery: return Route::kQuery;
    case tablemsg::kEndOfDecision: return Route::kEndOfDecision;
    case tablemsg::kRingAway: return Route::kRingAway;
    case tablemsg::kNotice: return Route::kNotice;
    case tablemsg::kForcedClose: return Route::kForcedClose;
    case tablemsg::kRake: return Route::kRake;
    case tablemsg::kTourneyAway: return Route::kTourneyAway;
    default: return Route::kDispatch;
    }
}

bool TakesPart(const Participation& p)
{
    // Also rejects the default seat of -1.
    if (p.ownSeat < 0 || p.ownSeat >= p.seatCount)
        return false;
    // In a tourney sitting out does not matter; at a ring table the seated flag is not consulted.
    if (IsTourney(p.tableType))
        return p.seated;
    return IsRing(p.tableType) && !p.ownSeatSittingOut;
}

bool ReadUserAmount(const CQZMessage& message, int32_t& cents)
{
    TString text;
    if (!message.Get("U", text))
        return false;
    cents = ParseAmountStr(BeforeComma(text));
    return true;
}

bool ReadSecondValue(const CQZMessage& message, int32_t& value)
{
    TString text;
    if (!message.Get("R", text))
        return false;
    const TString number = BeforeComma(text);
    // The bounds passed here are what make the narrowing to int32_t below lossless.
    const std::optional<int64_t> parsed =
        ParseExactInt(std::string_view(number.c_str(), number.length()), INT32_MIN, INT32_MAX);
    if (!parsed)
        return false;
    value = int32_t(*parsed);
    return true;
}

} // namespace tableroute
