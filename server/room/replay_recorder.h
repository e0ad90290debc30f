#pragma once
// The room's recorder of replay files: for each person at a table, the hands that person is
// shown, one hand block per hand. A hand opens with the table's reset and the table's state
// at that moment, which carries the game code ("T"), the seats ("X") and the table type
// ("Y") for the replay's window; every message the person gets until the next hand follows.
// The file is rewritten whole, atomically, when a hand's pots are paid and when the next hand
// starts, while it stays within a replay file's limits. Any thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "protocol/message.h"

namespace room {

class ReplayRecorder {
public:
    explicit ReplayRecorder(std::string folder) : m_folder(std::move(folder)) {}

    // A hand begins for the person: the reset and the state with the table's description.
    void StartHand(uint64_t person, const CQZMessage& reset, const CQZMessage& state);
    // Anything the person gets about a table whose hand is recorded.
    void Take(uint64_t person, const CQZMessage& message);

    // The file of a person at a table.
    std::string PathOf(const std::string& table, uint64_t person) const;

private:
    struct Recording {
        std::vector<std::vector<std::string>> hands; // finished
        std::vector<std::string> current;
        size_t bytes = 0; // of the finished hands, as written
    };
    // withCurrent: the hand under way too, as far as it went.
    void Write(const std::string& table, uint64_t person, const Recording& recording, bool withCurrent);

    std::string m_folder;
    std::mutex m_lock;
    std::map<std::pair<std::string, uint64_t>, Recording> m_recordings;
};

} // namespace room
