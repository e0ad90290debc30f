// A run of list replies merged one after the other into one set of row maps, as the lobby
// receives them. The input is a sequence of records: a selector byte (family, then game or
// list), a 16-bit big-endian length and that many body bytes, framed and decoded as the list
// link decodes them.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "shared/game_names.h"
#include "lobby/core/merge_ring.h"
#include "lobby/core/merge_tourney.h"
#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "protocol/message_types.h"

namespace {

constexpr int kMaxMessages = 16;
// Lists are merged under a small row cap: the paths at and past the cap are the same as under
// the lobby's own, and a list that fills it needs a few hundred bytes, not 50 KB.
constexpr int kRowCap = 64;

bool Decode(ListKind kind, int member, const uint8_t* body, uint32_t length, CQZMessage& msg)
{
    BinaryMessageHeader header;
    header.bodyLength = length;
    header.type = static_cast<uint32_t>(ListTypeOf(kind, member));
    TString buffer;
    header.AppendTo(buffer);
    buffer.Append(reinterpret_cast<const char*>(body), length);
    return msg.ParseBinary(buffer) == FrameResult::kMessage;
}

void CheckRing(const MergeResult& r, const RingGameRows& game)
{
    Check(r.realRowCount >= 0 && r.playRowCount >= 0);
    Check(r.realRowCount + r.playRowCount <= kRowCap);
    // Every row is stored under its own id, and named after its game code.
    for (const auto& [id, row] : game.rows) {
        Check(id == row.tableId);
        Check(row.typeText == GetGameName(row.gameCode, false));
    }
    if (!r.hasRows)
        Check(r.realRowCount == 0 && r.playRowCount == 0 && !r.full);
}

void CheckTourney(const TourneyRowMap& rows)
{
    for (const auto& [id, row] : rows)
        Check(id == row.tourneyId);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LobbyRowMaps maps;
    size_t at = 0;
    for (int n = 0; n < kMaxMessages && size - at >= 3; ++n) {
        const uint8_t selector = data[at];
        const uint32_t length = std::min<uint32_t>(uint32_t(data[at + 1]) << 8 | data[at + 2], uint32_t(size - at - 3));
        const uint8_t* body = data + at + 3;
        at += 3 + length;
        const int family = selector % 3;
        const int member = (selector / 3) % kRingGames;
        const ListKind kind = family == 0 ? ListKind::kRingList : family == 1 ? ListKind::kSttList : ListKind::kMttList;
        CQZMessage msg;
        if (!Decode(kind, member, body, length, msg))
            continue;
        if (family == 0) {
            RingGameRows& game = maps.ring[size_t(member)];
            const size_t before = game.rows.size();
            const MergeResult r = MergeRingList(msg, game, member, member, kRowCap);
            CheckRing(r, game);
            if (!r.full) {
                Check(game.rows.size() >= before); // an update drops no stored row
            } else {
                Check(game.rows.size() <= size_t(kRowCap));
                // A full list over stored rows leaves what it leaves in an empty game.
                RingGameRows fresh;
                MergeRingList(msg, fresh, member, member, kRowCap);
                Check(fresh.rows == game.rows);
            }
        } else {
            const int list = member % kTourneyLists;
            TourneyRowMap& rows = family == 1 ? maps.stt[size_t(list)] : maps.mtt[size_t(list)];
            const MergeResult r = family == 1 ? MergeSttList(msg, rows, list, 6 + list, kRowCap)
                                              : MergeMttList(msg, rows, list, 9 + list, kRowCap);
            Check(r.treeValues.size() <= size_t(kRowCap));
            CheckTourney(rows);
            if (r.full)
                Check(rows.size() <= size_t(kRowCap));
        }
    }
    return 0;
}
