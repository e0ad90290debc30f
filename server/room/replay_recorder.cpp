#include "server/room/replay_recorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "protocol/replay_file.h"
#include "protocol/message_types.h"

namespace room {

namespace {

// The header's four bytes per hand and the packets' four bytes each, as the encoder writes.
size_t HandBytes(const std::vector<std::string>& packets)
{
    size_t bytes = 4;
    for (const std::string& p : packets)
        bytes += 4 + p.size();
    return bytes;
}

} // namespace

std::string ReplayRecorder::PathOf(const std::string& table, uint64_t person) const
{
    return m_folder + "/" + table + "-" + std::to_string(person) + ".replay";
}

void ReplayRecorder::StartHand(uint64_t person, const CQZMessage& reset, const CQZMessage& state)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const std::string table = ToStd(reset.Name());
    Recording& recording = m_recordings[{table, person}];
    if (!recording.current.empty()) {
        const size_t bytes = HandBytes(recording.current);
        // A file past the limit would be refused: the room stops adding hands to it.
        if (12 + recording.bytes + bytes <= kReplayMaxFileBytes) {
            recording.bytes += bytes;
            recording.hands.push_back(std::move(recording.current));
            Write(table, person, recording, false);
        }
    }
    recording.current = {ToStd(reset.SerializeText()), ToStd(state.SerializeText())};
}

void ReplayRecorder::Take(uint64_t person, const CQZMessage& message)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_recordings.find({ToStd(message.Name()), person});
    if (it == m_recordings.end() || it->second.current.empty())
        return;
    std::string text = ToStd(message.SerializeText());
    if (text.size() < kReplayMaxPacketBytes)
        it->second.current.push_back(std::move(text));
    // Paid pots end the hand's play: the file holds it now, for a person who leaves the table
    // before another hand starts there.
    constexpr int32_t kAward = msgtype::kCollectChips;
    Recording& recording = it->second;
    if (message.Type() == kAward && 12 + recording.bytes + HandBytes(recording.current) <= kReplayMaxFileBytes)
        Write(it->first.first, person, recording, true);
}

void ReplayRecorder::Write(const std::string& table, uint64_t person, const Recording& recording, bool withCurrent)
{
    const std::string path = PathOf(table, person);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        std::vector<std::vector<std::string>> hands = recording.hands;
        if (withCurrent)
            hands.push_back(recording.current);
        const std::string bytes = EncodeReplay(hands);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
}

} // namespace room
