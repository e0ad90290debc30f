/*
 * Checks a string stream whose buffer works directly on a shared, copy-on-write string. Text goes
 * in through str() or writes and comes out through reads or str(), with separate get and put
 * positions over the same characters. The sharing tests compare block pointers and the text of the
 * other holders to show that reads do not copy and writes do not leak into them.
 */
#include "framework/string_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/stream_flags.h"

namespace {

using Stream = TStringStream<char>;

TEST(TStringStream, CarriesCrLfFlagAndRoundTripsSingleCharacters)
{
    Stream s;
    EXPECT_EQ(StreamFormatFlags(s), stream_flags::kCrLf);
    const std::string text = "0123456789";
    for (char c : text)
        s.put(c);
    std::string back;
    // The loop ends when get fails at the end of the text. str() still works afterwards, as it
    // does not depend on the stream state.
    for (char c; s.get(c);)
        back += c;
    EXPECT_EQ(back, text);
    EXPECT_EQ(ToStd(s.str()), text);
}

TEST(TStringStream, ManySmallWritesAndFormattedIo)
{
    Stream s;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        s << i << ',';
        expected += std::to_string(i) + ',';
    }
    EXPECT_EQ(ToStd(s.str()), expected);
    EXPECT_GE(s.str().capacity(), expected.size());

    Stream in;
    in.str(TString("42 abc 7"));
    int a = 0, b = 0;
    std::string word;
    in >> a >> word >> b;
    EXPECT_EQ(a, 42);
    EXPECT_EQ(word, "abc");
    EXPECT_EQ(b, 7);
    EXPECT_TRUE(in.eof());
}

TEST(TStringStream, PutBackReplacesOrInsertsInFront)
{
    Stream s;
    s.str(TString("abc"));
    char c;
    // Reading two characters puts the position at 2. The first putback turns 'b' into 'Y' and
    // steps back to 1, unget goes to 0, and the second putback has no character before it, so
    // "aYc" grows to "XaYc".
    s.get(c).get(c);
    s.putback('Y'); // differs from the 'b' read: written over it
    s.unget(); // back to the start
    s.putback('X'); // before the first character: inserted
    EXPECT_EQ(ToStd(s.str()), "XaYc");
    std::string rest;
    s >> rest;
    EXPECT_EQ(rest, "XaYc");
}

TEST(TStringStream, SeekStaysInsideTheText)
{
    Stream s;
    s.str(TString("hello"));
    // The seeks below go to the buffer itself. A refused seek through the stream would set its
    // fail bit, and the following get would then fail too.
    auto* buf = s.rdbuf();
    s.seekg(2);
    EXPECT_EQ(s.get(), 'l');
    EXPECT_EQ(buf->pubseekoff(1, std::ios_base::end, std::ios_base::in), std::streampos(-1));
    EXPECT_EQ(buf->pubseekoff(-1, std::ios_base::beg, std::ios_base::in), std::streampos(-1));
    // A relative seek of both positions at once is refused, since the two may differ.
    EXPECT_EQ(buf->pubseekoff(0, std::ios_base::cur, std::ios_base::in | std::ios_base::out), std::streampos(-1));
    EXPECT_EQ(s.get(), 'l'); // failed seeks kept the position
    EXPECT_EQ(buf->pubseekoff(-1, std::ios_base::end, std::ios_base::in), std::streampos(4));
    EXPECT_EQ(s.get(), 'o');
    // Position 5 equals the length, the furthest a seek may go, so the next write appends.
    EXPECT_EQ(buf->pubseekpos(5, std::ios_base::out), std::streampos(5));
    s << " world";
    EXPECT_EQ(ToStd(s.str()), "hello world");
}

TEST(TStringStream, WritesNeverReachABlockSharedWithOtherStrings)
{
    const TString shared = TString::FromFill(300, 's'); // large: shared, not copied, by str()
    Stream s;
    s.str(shared);
    s.put('Z'); // the put position is inside the text: written in place
    TString taken = s.str();
    // Taking str() shared the block again, so this write must copy once more. The put position
    // stays at 1, which gives "ZY".
    s.put('Y');
    EXPECT_EQ(ToStd(shared), std::string(300, 's'));
    EXPECT_EQ(ToStd(taken), "Z" + std::string(299, 's'));
    EXPECT_EQ(ToStd(s.str()), "ZY" + std::string(298, 's'));
}

// A stream only read keeps sharing the text it was given; its first write copies it and keeps
// both positions.
TEST(TStringStream, ReadingNeverCopiesTheText)
{
    const TString text("abcdef");
    Stream s;
    s.str(text);
    char c;
    s.get(c).get(c);
    // Equal pointers prove that two reads left the stream on the very block it was given.
    EXPECT_EQ(s.str().c_str(), text.c_str());
    s.seekp(1);
    s.put('X');
    EXPECT_EQ(ToStd(text), "abcdef");
    EXPECT_EQ(ToStd(s.str()), "aXcdef");
    // The copy made by the write keeps the get position at 2, so 'c' comes next. The put position
    // is then also 2, and 'Y' replaces that same 'c'.
    EXPECT_EQ(s.get(), 'c');
    s.put('Y');
    EXPECT_EQ(ToStd(s.str()), "aXYdef");
}

TEST(TStringStream, ModeLimitsTheAreas)
{
    TStringBuf<char> readOnly(std::ios_base::in);
    readOnly.str(TString("abc"), std::ios_base::in);
    EXPECT_EQ(readOnly.sputc('x'), std::char_traits<char>::eof());
    EXPECT_EQ(readOnly.sgetc(), 'a');

    TStringBuf<char> writeOnly(std::ios_base::out);
    // A write-only buffer still hands its text out through str(), although reading characters from
    // it gives end of file.
    EXPECT_EQ(writeOnly.sputn("xyz", 3), 3);
    EXPECT_EQ(writeOnly.sgetc(), std::char_traits<char>::eof());
    EXPECT_EQ(ToStd(writeOnly.str()), "xyz");
}

} // namespace
