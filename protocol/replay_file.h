#pragma once
// Recorded tables (".replay" files): a header of big-endian 32-bit fields (its own length,
// the version 1, the hand count and each hand's byte length), then each hand's block of
// packets, every packet a big-endian length and one message in the text form. Files come
// from other players, so every length is checked before it is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/message.h"

inline constexpr size_t kReplayMaxFileBytes = 1000000;
inline constexpr uint32_t kReplayMaxPacketBytes = 10000; // refused from here on

enum class ReplayError {
    kNone,
    kNoHands, // refused without a word
    kTooLarge,
    kVersion,
    kPacketTooLarge,
    kDamaged, // lengths that do not fit the file
};

struct ReplayData {
    std::vector<CQZMessage> packets; // every hand's, in file order
    std::vector<size_t> handIndex; // each hand's first packet
};

// True for a path whose text after its last "." is "replay" in any case.
bool IsReplayPath(std::string_view path);
// Decodes a whole file; on failure the data is left empty. Hands without packets are dropped.
ReplayError DecodeReplay(std::string_view bytes, ReplayData& out);
// The box a refusal shows; null for the ones refused silently.
const char* ReplayErrorText(ReplayError error);
// A file of these hands, each a list of messages in their text form (the room's records, tests).
std::string EncodeReplay(const std::vector<std::vector<std::string>>& hands);
