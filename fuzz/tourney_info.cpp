// A tourney's status into the information window's rows: bounded, and every row it keeps
// stands for what the message said.
#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "lobby/tourney/tourney_info_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    const CQZMessage message = MessageFromFuzz(data, size, 198);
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
