// A list body from arbitrary bytes, framed for each list kind plain and zlib-compressed: both
// decode alike, and nothing is read past the body.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/same_fields.h"

namespace {

TString Frame(uint32_t type, const std::string& body, bool compressed)
{
    BinaryMessageHeader header;
    header.bodyLength = static_cast<uint32_t>(body.size());
    header.compressed = compressed ? 1 : 0;
    header.type = type;
    TString out;
    header.AppendTo(out);
    out.Append(body.data(), static_cast<uint32_t>(body.size()));
    return out;
}

// The body as the room compresses it. The smallest window and hash table: a body of a few
// kilobytes packs as well, and zlib's defaults made every execution allocate and clear about
// 270 KB for it.
std::string Packed(const std::string& body)
{
    z_stream z{};
    Check(deflateInit2(&z, 1, Z_DEFLATED, 9, 1, Z_DEFAULT_STRATEGY) == Z_OK);
    std::string packed(deflateBound(&z, static_cast<uLong>(body.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    Check(deflate(&z, Z_FINISH) == Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 100000)
        return 0;
    // The first byte picks the kind and the family member.
    const int kind = data[0] % 7;
    const int member = (data[0] / 7) % kListFamilyMembers;
    const uint32_t type = static_cast<uint32_t>(ListTypeOf(static_cast<ListKind>(kind), member));
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    // An inflate cap that just holds the body: it inflates as the plain one reads, the path at
    // the cap is taken every time, and the output buffer is never larger than the input.
    SetMaxInflatedLengthForTesting(static_cast<uint32_t>(size));

    const std::string packed = Packed(body);

    TString plainBuffer = Frame(type, body, false);
    TString packedBuffer = Frame(type, packed, true);
    CQZMessage plain;
    CQZMessage unpacked;
    const FrameResult a = plain.ParseBinary(plainBuffer);
    const FrameResult b = unpacked.ParseBinary(packedBuffer);
    Check(a == b && a != FrameResult::kIncomplete && a != FrameResult::kBroken);
    Check(plainBuffer.empty() && packedBuffer.empty());
    Check(plain.Type() == unpacked.Type() && plain.Name() == unpacked.Name());
    Check(SameFields(plain.Fields(), unpacked.Fields()));
    return 0;
}
