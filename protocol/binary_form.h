#pragma once
// The list server's binary form: the 13-byte header, the bounded body reader, inflating of
// compressed bodies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message_types.h"

// All integers big-endian, no padding.
struct BinaryMessageHeader {
    static constexpr uint32_t kSize = 13;
    static constexpr uint32_t kMarker = 0xFFFFFFFFu;

    uint32_t marker = kMarker;
    uint32_t bodyLength = 0; // as transmitted, compressed or not
    uint8_t compressed = 0;
    uint32_t type = 0;

    // From the first kSize bytes at `bytes`.
    static BinaryMessageHeader Read(const uint8_t* bytes);
    void AppendTo(TString& out) const;
};

// A body longer than this is not a list reply but a broken stream.
inline constexpr uint32_t kMaxBinaryBodyLength = 1u << 20;
// Largest inflated body.
inline constexpr uint32_t kMaxInflatedLength = 524288;
// Lowers the largest inflated body for the whole process (0: kMaxInflatedLength again). Only
// tests and the fuzzer do: a body at or past a cap of a few kilobytes takes the paths of one
// of half a megabyte at a fraction of the cost.
void SetMaxInflatedLengthForTesting(uint32_t length);
// Multi-table tourney rows marked with skin codes are kept only for this build's code.
inline constexpr char kBuildSkinCode[] = "ZKT";
// Text logged for every binary frame that is dropped.
inline constexpr char kInvalidPacketText[] = "Warning : Invalid packet received!\n";

// Leaves new bytes as they are: an inflated body is written over at once, and filling it with
// zeros first would cost as much again.
template <class T>
struct UninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <class U>
    UninitAllocator(const UninitAllocator<U>&) noexcept
    {}
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The bytes of a list body as the message keeps them.
using ListBody = std::vector<uint8_t, UninitAllocator<uint8_t>>;

// Inflates a zlib stream into output (replaced). False for a damaged stream or one that would
// inflate past kMaxInflatedLength (or the lowered cap).
[[nodiscard]] bool InflatePacketBody(const uint8_t* body, size_t length, std::vector<uint8_t>& output);
[[nodiscard]] bool InflatePacketBody(const uint8_t* body, size_t length, ListBody& output);

// Takes fields from the front of a body. Every read checks what is left; a read that does not
// fit fails, takes nothing, and so do all reads after it.
class BinaryBodyReader {
public:
    BinaryBodyReader(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    bool ReadU8(uint8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadU32(uint32_t& out);
    // A 2-byte length, then that many bytes; out points into the body.
    [[nodiscard]] bool ReadString(const char*& chars, uint16_t& length);
    bool SkipString();
    bool Skip(size_t n);
    // Where the next read starts.
    const uint8_t* Position() const { return m_p; }

    size_t Remaining() const { return m_failed ? 0 : static_cast<size_t>(m_end - m_p); }
    bool Failed() const { return m_failed; }

private:
    [[nodiscard]] bool Take(size_t n, const uint8_t*& at);

    const uint8_t* m_p;
    const uint8_t* m_end;
    bool m_failed = false;
};
