/*
 * Checks how dictionaries travel through streams in two forms, length-prefixed binary and header
 * lines of the "Key: value" kind, selected by flags stored on the stream. Small helpers write a
 * dictionary to bytes or read one from bytes, and both verify that the flags are unchanged
 * afterwards. The tests pin the exact bytes, then round trips, and then where a read stops: what
 * it leaves in the stream, which entries survive a failure and how the stream's width limits a
 * read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/dict.h"
#include "framework/line_reader.h"
#include "framework/stream_flags.h"
#include "framework/string_stream.h"
#include "stream_text.h"

namespace {

std::string Written(const CDict& dict, uint32_t flags)
{
    std::stringstream out;
    SetStreamFormatFlags(out, flags);
    dict.Write(out);
    EXPECT_EQ(StreamFormatFlags(out), flags);
    return out.str();
}

// Reads a dictionary from the bytes with the given flags; returns the stream for inspection.
struct ReadResult {
    // The stream is kept as a member so that a test can look at its state and its unread rest
    // after the constructor has done the reading. A width of 0 sets no limit.
    std::stringstream in;
    ReadResult(CDict& dict, const std::string& bytes, uint32_t flags, std::streamsize width = 0) : in(bytes)
    {
        SetStreamFormatFlags(in, flags);
        in.width(width);
        dict.Read(in);
        EXPECT_EQ(StreamFormatFlags(in), flags);
    }
};

const std::string kEmptyBinary("\0\0\0\0", 4);
// A big-endian entry count, then a length before each key and value: 4 + 4 + 1 + 4 + 1 = 14 bytes.
// The explicit size is needed because the text contains zero bytes, and the literal is split
// because A and 1 are hex digits that would otherwise extend the \x01 escape.
const std::string kOneBinary("\0\0\0\x01\0\0\0\x01"
                             "A\0\0\0\x01"
                             "1",
                             14);

TEST(DictStream, BinaryBytes)
{
    EXPECT_EQ(Written(CDict(), stream_flags::kBinary), kEmptyBinary);
    CDict one;
    one.Set("A", "1");
    EXPECT_EQ(Written(one, stream_flags::kBinary), kOneBinary);

    CDict back;
    // Reading replaces what the dictionary held, so this entry must be gone afterwards.
    back.Set("stale", "x");
    ReadResult r(back, kOneBinary, stream_flags::kBinary);
    EXPECT_FALSE(r.in.fail());
    // gcount reports the bytes of the whole dictionary, not just those of the last field.
    EXPECT_EQ(r.in.gcount(), 14);
    EXPECT_EQ(ToStd(back.Join("=", ",")), "A=1");
}

TEST(DictStream, HeaderTextBytes)
{
    CDict one;
    one.Set("A", "1");
    one.Set("B", "2");
    EXPECT_EQ(Written(one, stream_flags::kCrLf), "A: 1\r\nB: 2\r\n\r\n");
    EXPECT_EQ(Written(one, 0), "A: 1\nB: 2\n\n");
    // In the header form an empty dictionary is just the empty line that ends the block.
    EXPECT_EQ(Written(CDict(), stream_flags::kCrLf), "\r\n");
}

// Both forms carry any bytes: separators, escapes and zero bytes in keys and values, and
// the deck's insertion order.
TEST(DictStream, BothFormsRoundTrip)
{
    // With duplicates allowed, the second "z:key" is an entry of its own, and both must come back
    // in their places.
    CDeck deck(CDict::kDuplicates);
    deck.Set("z:key", "a\\b");
    deck.Set("line\r\nbreak", "x:y\r\nz\x08");
    deck.Set("z:key", "again");
    // The lengths are passed explicitly, since a plain C string would end at the zero byte.
    deck.Set(TString("nul\0in", 6), TString("\0", 1));
    deck.Set("empty", "");
    for (uint32_t flags : {stream_flags::kBinary, stream_flags::kCrLf, 0u}) {
        SCOPED_TRACE(flags);
        const std::string bytes = Written(deck, flags);
        CDeck back(CDict::kDuplicates);
        // The extra text proves that a read takes exactly its own bytes. In the binary form the
        // count ends it, in the header form the empty line.
        ReadResult r(back, bytes + "after", flags);
        EXPECT_FALSE(r.in.fail());
        EXPECT_EQ(ToStd(back.JoinChars('=', ';')), ToStd(deck.JoinChars('=', ';')));
        EXPECT_EQ(Rest(r.in), "after");
    }

    // Two blocks in a row on one stream read as two dictionaries.
    CDict a;
    a.Set("k", "1");
    for (uint32_t flags : {stream_flags::kCrLf, 0u}) {
        CDict first;
        CDict second;
        // If the first read left its empty line behind or ran on into the next block, the second
        // dictionary would be empty.
        std::stringstream in(Written(a, flags) + Written(a, flags));
        SetStreamFormatFlags(in, flags);
        first.Read(in);
        second.Read(in);
        EXPECT_EQ(second.size(), 1u) << flags;
    }
}

TEST(DictStream, OnTheFrameworksStringStream)
{
    CDeck deck;
    deck.Set("Host", "example");
    deck.Set("Content-Length", "0");
    TStringStream<char> stream; // CR LF line ends from the start
    deck.Write(stream);
    EXPECT_EQ(ToStd(stream.str()), "Host: example\r\nContent-Length: 0\r\n\r\n");
    CDeck back;
    back.Read(stream);
    // good() also rules out the end-of-file flag, so the read stops at the empty line without
    // trying to look beyond it.
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(ToStd(back.Join(": ", "|")), "Host: example|Content-Length: 0");
}

TEST(DictStream, HeaderBlockWithAndWithoutItsEmptyLine)
{
    CDict dict;
    ReadResult whole(dict, "Key: value\r\n\r\nbody", stream_flags::kCrLf);
    EXPECT_TRUE(whole.in.good());
    EXPECT_EQ(ToStd(dict.Join("=", ",")), "Key=value");
    EXPECT_EQ(Rest(whole.in), "body");

    // Input that ends after a complete line, but before the empty one, still counts as a
    // successful read.
    ReadResult open(dict, "Key: value\r\n", stream_flags::kCrLf);
    EXPECT_FALSE(open.in.fail());
    EXPECT_EQ(dict.size(), 1u);

    // A line without ':' ends the block and stays in the stream.
    ReadResult other(dict, "Key: value\r\nno colon\r\n", stream_flags::kCrLf);
    EXPECT_EQ(dict.size(), 1u);
    EXPECT_EQ(Rest(other.in), "no colon\r\n");

    // A value still on its way: the failed read puts its whole line back.
    ReadResult partial(dict, "A: 1\r\nKey: val", stream_flags::kCrLf);
    EXPECT_TRUE(partial.in.fail());
    // Entries completed before the failure stay in the dictionary. Only the unfinished line
    // returns to the stream, so a caller can read again once more bytes arrive.
    EXPECT_EQ(ToStd(dict.Join("=", ",")), "A=1");
    EXPECT_EQ(Rest(partial.in), "Key: val");

    // Escaped keys go back as they were written.
    ReadResult escaped(dict, "a\\:b: va", stream_flags::kCrLf);
    EXPECT_TRUE(escaped.in.fail());
    EXPECT_EQ(Rest(escaped.in), "a\\:b: va");
}

TEST(DictStream, HeaderKeyOverTheWidthFailsAtOnce)
{
    CDict dict;
    // The key has 30000 characters against a width of 10000. LineOverLimit separates this failure
    // from input that is merely incomplete, and the width goes back to 0, as it does after a
    // standard formatted read.
    ReadResult r(dict, std::string(30000, 'n') + ": v\r\n\r\n", stream_flags::kCrLf, 10000);
    EXPECT_TRUE(r.in.fail());
    EXPECT_TRUE(LineOverLimit(r.in));
    EXPECT_EQ(dict.size(), 0u);
    EXPECT_EQ(r.in.width(), 0);

    // Within the width the same block reads.
    ReadResult fits(dict, "Key: value\r\n\r\n", stream_flags::kCrLf, 11);
    EXPECT_TRUE(fits.in.good());
    EXPECT_EQ(dict.size(), 1u);
}

TEST(DictStream, BinaryRejectsTruncatedAndLyingInput)
{
    // Entries read whole before the fault are kept, and a damaged entry is dropped altogether. A
    // count of 2 with one pair present leaves 1 entry, while a value that claims 5 bytes and has 2
    // leaves none, although its key was complete.
    struct Case {
        const char* name;
        std::string bytes;
        size_t entries; // read before the failure
    } cases[] = {
        {"short count", std::string("\0\0\x01", 3), 0},
        {"count beyond entries",
         std::string("\0\0\0\x02\0\0\0\x01"
                     "A\0\0\0\x01"
                     "1",
                     14),
         1},
        {"key length beyond input",
         std::string("\0\0\0\x01\x7f\xff\xff\xff"
                     "AB",
                     10),
         0},
        {"value cut short",
         std::string("\0\0\0\x01\0\0\0\x01"
                     "A\0\0\0\x05"
                     "12",
                     15),
         0},
        {"2^31 entries claimed",
         std::string("\x80\0\0\0\0\0\0\x01"
                     "A\0\0\0\x01"
                     "1",
                     14),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDeck deck;
        ReadResult r(deck, c.bytes, stream_flags::kBinary);
        EXPECT_TRUE(r.in.fail());
        EXPECT_EQ(deck.size(), c.entries);
        // The claimed count comes from the input, so memory may grow only with entries that were
        // really read. Otherwise the 2^31 row would ask for a huge vector.
        EXPECT_LT(deck.Order().capacity(), 16u); // nothing reserved for claimed entries
    }

    // The width bounds each key and value.
    CDict dict;
    ReadResult r(dict, kOneBinary, stream_flags::kBinary, 1);
    // A field exactly as long as the width is accepted: key and value are 1 byte each.
    EXPECT_FALSE(r.in.fail());
    ReadResult longer(dict,
                      std::string("\0\0\0\x01\0\0\0\x03"
                                  "ABC\0\0\0\x01"
                                  "1",
                                  16),
                      stream_flags::kBinary, 2);
    EXPECT_TRUE(longer.in.fail());
    // The dictionary held "A" from the read before, so a size of 0 also shows that a failing read
    // clears old entries first.
    EXPECT_EQ(dict.size(), 0u);
}

} // namespace
