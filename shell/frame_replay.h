#pragma once
// Recorded tables as the frame reads them, and the desktop's file type for them.
#include <cstddef>
#include <string>
#include <vector>

#include "protocol/message.h"

// Reads a ".replay" file whole: false, after the "Replay Error" box where it has one, for a
// file that is not a replay, does not open, or is refused.
bool LoadReplayFile(const std::string& path, std::vector<CQZMessage>& packets, std::vector<size_t>& handIndex);
// The desktop opens files of the extension ("replay") with this client; failures ignored.
void RegisterReplayFileType(const std::string& extension);
