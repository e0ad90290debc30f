/*
 * Reads one table's description out of a message and stops at the first missing required key, so
 * the order of the reads decides what a failed call leaves filled in.
 */
#include "shared/table_settings.h"

#include "framework/amount.h"
#include "shared/game_names.h"
#include "protocol/message_field.h"

namespace {

// "$1/$2" or "1,000/2,000": each side read exactly, in cents.
void ParseStakes(const TString& text, ZevozOettings& settings)
{
    const uint32_t slash = text.FindChar('/');
    // Without a slash both blinds keep their earlier values.
    if (slash == TString::npos)
        return;
    // "$1/$2" splits into "1" and "2", stored as 100 and 200.
    TString small = text.Substr(0, slash);
    TString big = text.Substr(slash + 1);
    small.RemoveAll("$");
    big.RemoveAll("$");
    // The parser drops "," itself.
    settings.smallBlind = ParseAmountStr(small);
    settings.bigBlind = ParseAmountStr(big);
}

} // namespace

bool ParseZevozOettings(const CQZMessage& message, ZevozOettings& settings)
{
    TString value;
    settings.key = message.Name();
    if (!message.Get("N", settings.name))
        return false;
    ReadInt(message, "M", INT32_MIN, INT32_MAX, settings.seats);
    if (!message.Get("ET", settings.gameCode))
        return false;
    // Needs the seats read above, since the kind depends on game letter and seats together.
    settings.kind = ParseGameKind(settings.gameCode, settings.seats);
    settings.structure = GetGameName(settings.gameCode, false);
    if (message.Get("S", settings.stakes))
        ParseStakes(settings.stakes, settings);
    // A missing "QZ" still overwrites the table type before the call fails.
    if (!message.Get("QZ", value)) {
        settings.tableType = 0;
        return false;
    }
    settings.tableType = ParseTableClass(value);
    // From here on an absent key no longer fails the call.
    message.Get("NS", settings.minBuyIn);
    message.Get("XS", settings.maxBuyIn);
    message.Get("NR", settings.minRebuy);
    message.Get("XR", settings.maxRebuy);
    message.Get("RT", settings.rebuyLimit);
    settings.vip = message.GetFlag("VIP");
    ReadInt(message, "TRNID", INT32_MIN, INT32_MAX, settings.tourneyId);
    return true;
}
