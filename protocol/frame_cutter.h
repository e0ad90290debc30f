#pragma once
// Cutting a connection's receive buffer into frames. Both cutters take every complete frame at
// the front, leave an incomplete one for the next read and never hold more than one frame's
// worth of a stream that lies about its lengths.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/tstring.h"
#include "protocol/message.h"

// Longest text-form body the game link carries, in either direction.
inline constexpr uint32_t kMaxTextFrameLength = 100000;

enum class CutResult {
    kWaiting, // every complete frame was taken; what is left waits for more bytes
    kBroken, // the stream cannot be framed: the link must close
};

// Game link: a 4-byte big-endian length and that many body bytes. Nothing is looked at until
// 5 bytes are there. A length over maxLength breaks the stream (tooLong gets it); the cap is
// lowered only by tests and the fuzzer, which reach its paths with small inputs that way.
CutResult CutTextFrames(TString& buffer, const std::function<void(TString body)>& take, uint32_t* tooLong = nullptr,
                        uint32_t maxLength = kMaxTextFrameLength);

// List link: binary frames behind the 13-byte header. From 11 bytes on the buffer must start
// with the marker. A frame the decoder drops is consumed and cutting goes on behind it.
CutResult CutBinaryFrames(TString& buffer, const std::function<void(std::unique_ptr<CQZMessage>)>& take);

// The 4-byte big-endian form of a number, as the version handshake and the text frames use.
TString BigEndianBytes(uint32_t value);
uint32_t ReadBigEndian(const char* bytes);
