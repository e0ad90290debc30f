#pragma once
// Plain and compressed list bodies of the list server, built field by field, and their frames,
// for the benchmarks of the decoders and the lobby's merges.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "protocol/binary_form.h"
#include "protocol/message_types.h"

namespace benchlists {

inline void Append16(std::string& out, uint16_t v)
{
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

inline void Append32(std::string& out, uint32_t v)
{
    Append16(out, uint16_t(v >> 16));
    Append16(out, uint16_t(v));
}

inline void AppendStr(std::string& out, const std::string& s)
{
    Append16(out, uint16_t(s.size()));
    out += s;
}

// The plain body of a full ring list, every row as a lobby shows it.
inline std::string RingListBody(uint32_t rows)
{
    std::string body;
    body.push_back(0);
    Append32(body, rows);
    for (uint32_t i = 0; i < rows; ++i) {
        Append32(body, 100000 + i);
        AppendStr(body, i % 3 ? "HST" : "ONL");
        AppendStr(body, "Table " + std::to_string(i));
        AppendStr(body, std::to_string(i % 20 + 1) + "/" + std::to_string(2 * (i % 20 + 1)));
        body.push_back(char(i % 2 ? 9 : 6));
        AppendStr(body, std::to_string(i % 10));
        AppendStr(body, std::to_string(i % 4));
        AppendStr(body, std::to_string(i % 500) + "." + std::to_string(i % 100));
        AppendStr(body, std::to_string(i % 60));
        AppendStr(body, std::to_string(40 + i % 50));
        body.push_back(char(i % 2));
        AppendStr(body, "1");
        AppendStr(body, "");
    }
    return body;
}

// An update of the same tables: seated players and average pot.
inline std::string RingUpdateBody(uint32_t rows)
{
    std::string body;
    body.push_back(1);
    Append32(body, rows);
    for (uint32_t i = 0; i < rows; ++i) {
        Append32(body, 100000 + i);
        body.push_back(char(i % 7));
        AppendStr(body, "$" + std::to_string(i % 90));
    }
    return body;
}

// A full multi-table tourney list; every row is for this build's skin.
inline std::string MttListBody(uint32_t rows)
{
    std::string body;
    body.push_back(0);
    Append32(body, rows);
    for (uint32_t i = 0; i < rows; ++i) {
        AppendStr(body, "MULTITOURNEY");
        AppendStr(body, i % 2 ? "HNL" : "OPL");
        AppendStr(body, "$" + std::to_string(i % 50 + 1) + "+$1");
        Append16(body, uint16_t(i % 300));
        Append32(body, 500000 + i);
        Append32(body, 900000 + i);
        AppendStr(body, i % 4 ? "Registering" : "In progress");
        body.push_back(char(i % 2));
        Append16(body, uint16_t(i % 40));
        AppendStr(body, (i % 5 ? "Sunday " : "Rebuy ") + std::to_string(i));
        AppendStr(body, std::to_string(i % 9));
        AppendStr(body, "Jan 5, 14:30");
        Append32(body, i % 1000);
        AppendStr(body, "ABC:" + std::string(kBuildSkinCode));
    }
    return body;
}

struct ListFixture {
    std::string plain;
    std::string packed;
    std::string frame; // header and compressed body
};

inline ListFixture MakeFixture(int32_t type, std::string plain)
{
    ListFixture f;
    f.plain = std::move(plain);
    uLongf size = compressBound(uLong(f.plain.size()));
    f.packed.resize(size);
    compress2(reinterpret_cast<Bytef*>(f.packed.data()), &size, reinterpret_cast<const Bytef*>(f.plain.data()),
              uLong(f.plain.size()), Z_DEFAULT_COMPRESSION);
    f.packed.resize(size);
    BinaryMessageHeader h;
    h.bodyLength = uint32_t(f.packed.size());
    h.compressed = 1;
    h.type = uint32_t(type);
    TString head;
    h.AppendTo(head);
    f.frame = ToStd(head);
    f.frame += f.packed;
    return f;
}

} // namespace benchlists
