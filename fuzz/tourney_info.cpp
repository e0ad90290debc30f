// A tourney's status into the information window's rows: bounded, and every row it keeps
// stands for what the message said.
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "lobby/tourney/tourney_info_model.h"

namespace {

// Places the payout bands ask for, as the model reads them (bands up to the first incomplete).
int64_t PayoutPlaces(const CQZMessage& message)
{
    int64_t places = 0;
    for (int i = 0; i < TourneyInfoModel::kMaxBands; ++i) {
        const std::string band = "O" + std::to_string(i);
        TString start, end, amount;
        if (!message.Get(TString(band + "S"), start) || !message.Get(TString(band + "E"), end) ||
            !message.Get(TString(band + "A"), amount))
            break;
        const int32_t s = TourneyInfoModel::IdNumber(ToStd(start));
        const int32_t e = TourneyInfoModel::IdNumber(ToStd(end));
        if (s >= 1 && e >= s)
            places += int64_t(e) - s + 1;
    }
    return places;
}

// A band of 10,000 places costs milliseconds and finds nothing a band of a few hundred would not
// (the row cap itself is covered by the model's tests): such inputs are skipped.
constexpr int64_t kMaxPlaces = 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    const CQZMessage message = MessageFromFuzz(data, size, 198);
    if (PayoutPlaces(message) > kMaxPlaces)
        return 0;
    TourneyInfoModel model;
    model.Fill(message, "Demo");
    Check(model.Payout().size() <= TourneyInfoModel::kMaxPayoutRows);
    Check(model.Tables().size() <= size_t(TourneyInfoModel::kMaxTables));
    for (size_t i = 1; i < model.Payout().size(); ++i)
        Check(model.Payout()[i - 1].place <= model.Payout()[i].place);
    for (const PayoutRow& row : model.Payout())
        Check(row.place >= 1);
    for (const auto& [id, player] : model.Players())
        for (const TourneyPlayer* seated : model.PlayersAt(player.table))
            Check(seated != nullptr);
    Check(model.AverageLine().rfind("Average chip count : ", 0) == 0);
    return 0;
}
