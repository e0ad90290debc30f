// Bytes as the messages of a person seated among computer players, one message a line (a line
// that does not read becomes an answer holding it). Whatever comes, the table keeps its chips,
// and the hand in play ends once the person falls silent.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/amount.h"
#include "fuzz/fuzz_check.h"
#include "protocol/message_lines.h"
#include "server/room/engine/table.h"

namespace {

class Quiet : public room::TableOutbox {
public:
    void Send(room::PersonId, const CQZMessage& m) override
    {
        if (m.Type() == 4)
            lastQuery = m;
    }
    void Log(const std::string&) override {}
    CQZMessage lastQuery;
};

const char* const kGames[] = {"HNL", "HST", "OPL", "LST", "BNL", "BST", "SST", "THL"};

const room::CatalogTable& TableOf(uint8_t pick)
{
    const char* code = kGames[pick % (sizeof kGames / sizeof kGames[0])];
    for (const room::CatalogTable& t : room::RingTables())
        if (t.gameCode == code && !t.Full() && !t.players.empty() && t.seats > 2)
            return t;
    return room::RingTables().front();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    room::Bank bank;
    bank.Add({"p", "pw", 100000000, 100000000});
    Quiet outbox;
    room::TableSettings settings;
    settings.seed = data[0];
    settings.botDelayMinMs = settings.botDelayMaxMs = 0;
    settings.botTrials = 1;
    const room::CatalogTable& table = TableOf(data[0]);
    room::Table dealer(table, settings, outbox, bank);
    const TString name(std::to_string(table.id));
    dealer.Watch(1, "p");
    CQZMessage buy(8, name);
    buy.Set("D", "-1");
    buy.Set("A", FormatCents(table.maxBuyInCents));
    dealer.Take(1, buy);

    uint64_t now = 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        CQZMessage m;
        if (!ParseMessageLine(line, m)) {
            m = CQZMessage(75);
            TString q;
            outbox.lastQuery.Get("Q", q);
            m.Set("Q", q);
            m.Set("R", TString(std::string(line.substr(0, 8))));
        }
        m.SetName(name);
        if (m.Type() == 7) // the person's own "watch again" is type 89; 7 stands for a cut link
            dealer.Disconnect(1);
        else
            dealer.Take(1, m);
        now += line.size() * 250;
        dealer.Advance(now);
        Check(dealer.ChipsInPlay() == dealer.ChipsBoughtIn() - dealer.ChipsCashedOut());
    }
    // Silence: every query times out, so the hand in play must end.
    const uint64_t hands = dealer.HandsDealt();
    for (int step = 0; step < 2000 && dealer.InHand() && dealer.HandsDealt() == hands; ++step) {
        const uint64_t next = dealer.Advance(now);
        if (next == room::kNever)
            break;
        now = next;
    }
    Check(!dealer.InHand() || dealer.HandsDealt() > hands);
    Check(dealer.ChipsInPlay() == dealer.ChipsBoughtIn() - dealer.ChipsCashedOut());
    return 0;
}
