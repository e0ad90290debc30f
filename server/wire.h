#pragma once
// Byte forms of what the servers send, built whole so that a script can send them in pieces
// or several at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/message.h"

namespace server {

// The game server's protocol version and the list server's.
inline constexpr uint32_t kGameVersion = 31;
inline constexpr uint32_t kListVersion = 32;

std::string BigEndian32(uint32_t value);
uint32_t ReadBigEndian32(std::string_view bytes);

// A text-form message behind its 4-byte length.
std::string TextFrame(const CQZMessage& message);
std::string TextFrameOfBody(std::string_view body);
// A binary frame: marker, body length, compression flag, type, then the body (deflated here
// when compress is set).
std::string BinaryFrame(uint32_t type, std::string_view body, bool compress = false);

} // namespace server
