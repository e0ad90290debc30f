/*
 * Checks the text form of a message down to its bytes, both written and read. Some tests compare
 * with bytes spelled out by hand, others send a message through SerializeText and ParseText and
 * compare what comes back. Fields are copied into a standard map first, so that a whole set can be
 * compared at once. The damaged bodies show that reading has no failure result: it keeps what it
 * could make out and leaves the rest empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "protocol/message.h"
#include "tests/protocol/wire_bytes.h"

namespace {

using namespace std::string_literals;

std::map<std::string, std::string> FieldsOf(const CQZMessage& m)
{
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : m.Fields())
        out[ToStd(k)] = ToStd(v);
    return out;
}

CQZMessage Parse(const std::string& body)
{
    CQZMessage m;
    m.ParseText(TString(body));
    return m;
}

TEST(TextForm, WritesTheDocumentedBytes)
{
    CQZMessage keepAlive(74);
    // The header is five fields, each led by a length byte. Here the first is empty, the second
    // holds the two digits "74", and the name and the last two are empty.
    EXPECT_EQ(ToStd(keepAlive.SerializeText()), "\x00\x02\x37\x34\x00\x00\x00"s);

    CQZMessage answer(75, "T1");
    answer.Set("R", "2");
    // After the five header fields come the pairs, where key and value each end in a zero byte: R,
    // 0, 2, 0.
    const std::string expected = "\x00\x02\x37\x35\x02\x54\x31\x00\x00\x52\x00\x32\x00"s;
    EXPECT_EQ(ToStd(answer.SerializeText()), expected);
    TString viaWrite;
    EXPECT_EQ(ToStd(answer.Write(viaWrite, false)), expected);

    const CQZMessage back = Parse(expected);
    EXPECT_EQ(back.Type(), 75);
    EXPECT_EQ(ToStd(back.Name()), "T1");
    EXPECT_EQ(FieldsOf(back), (std::map<std::string, std::string>{{"R", "2"}}));
}

TEST(TextForm, ReadsHeadersAndPairs)
{
    struct Case {
        const char* what;
        std::string body;
        int32_t type;
        std::string name;
        std::map<std::string, std::string> fields;
    };
    // Some literals are split because an escape would swallow the characters after it: "\x04"
    // followed directly by 75ab would read as one long hex number, and "\0" followed by 1 as an
    // octal one. The s suffix keeps the zero bytes in the string.
    const Case cases[] = {
        {"five empty header fields", "\0\0\0\0\0"s, -1, "", {}},
        {"type -1 comes back as 0", "\0\x02-1\0\0\0"s, 0, "", {}},
        {"non-numeric type is 0", "\0\x02x5\0\0\0"s, 0, "", {}},
        {"digits at the start count",
         "\0\x04"
         "75ab\0\0\0"s,
         75,
         "",
         {}},
        {"huge type saturates",
         "\0\x0b"
         "99999999999\0\0\0"s,
         INT32_MAX,
         "",
         {}},
        {"name longer than the body",
         "\0\x02"
         "75\x09T1\0"s,
         75,
         "",
         {}},
        {"header cut inside field 3",
         "\0\x02"
         "75\x02T1"s,
         75,
         "T1",
         {}},
        {"empty value, later pairs read",
         "\0\x01"
         "5\0\0\0A\0\0B\0x\0"s,
         5,
         "",
         {{"A", ""}, {"B", "x"}}},
        {"0x08 stands for one zero byte",
         "\0\x01"
         "5\0\0\0A\0\x08\0"s,
         5,
         "",
         {{"A", "\0"s}}},
        {"body ending after a key",
         "\0\x01"
         "5\0\0\0A"s,
         5,
         "",
         {{"A", ""}}},
        {"empty key ends the list",
         "\0\x01"
         "5\0\0\0A\0"
         "1\0\0B\0"
         "2\0"s,
         5,
         "",
         {{"A", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CQZMessage m = Parse(c.body);
        EXPECT_EQ(m.Type(), c.type);
        EXPECT_EQ(ToStd(m.Name()), c.name);
        EXPECT_EQ(FieldsOf(m), c.fields);
    }
}

TEST(TextForm, RoundTripsFieldsAndTheZeroValue)
{
    CQZMessage m(7, "Table 12");
    m.Set("SEATNDX", "3");
    m.Set("M", "hello there");
    m.Set("Z", TString::NullString());
    m.Set("E", "");
    const CQZMessage back = Parse(ToStd(m.SerializeText()));
    EXPECT_EQ(back.Type(), 7);
    EXPECT_EQ(ToStd(back.Name()), "Table 12");
    // The null text and the empty text must each come back as what they were, which is why both
    // are set here.
    EXPECT_EQ(FieldsOf(back), FieldsOf(m));
}

TEST(TextForm, RefusesNamesTheLengthByteCannotHold)
{
    NetworkLogCapture log;
    CQZMessage fits(30, TString::FromFill(255, 'n'));
    // 255 is the largest length one byte can hold, so this name must survive the trip whole.
    const CQZMessage back = Parse(ToStd(fits.SerializeText()));
    EXPECT_EQ(back.Name().length(), 255u);

    // 256 bytes would be written with length byte 0 and the name read as pairs.
    CQZMessage tooLong(30, TString::FromFill(256, 'n'));
    tooLong.Set("M", "x");
    EXPECT_TRUE(tooLong.SerializeText().empty());
    // The buffer starts with text, so an empty result cannot simply come from a buffer that was
    // empty before.
    TString out("stale");
    EXPECT_TRUE(tooLong.Write(out, false).empty());
    // One line for each refused attempt, first SerializeText and then Write. The 256 looked for in
    // the first is the length of the name.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("256"), std::string::npos);
}

TEST(TextForm, StripsZeroBytesFromTexts)
{
    CQZMessage chat(30, "T1");
    // The length of 6 is given because the text has a zero byte in the middle; without it the
    // string would end at "hel".
    chat.Set("M", TString("hel\0lo", 6));
    chat.Set("N", "after");
    chat.Set(TString("\0", 1), "1"); // the null text as a key cannot travel
    chat.Set(TString("K\0", 2), TString("\0\0", 2)); // zeros only: an empty value
    const CQZMessage back = Parse(ToStd(chat.SerializeText()));
    // Four pairs were set and three arrive. The key that was only a zero byte is dropped, while
    // "K\0" shrinks to K.
    EXPECT_EQ(FieldsOf(back), (std::map<std::string, std::string>{{"K", ""}, {"M", "hello"}, {"N", "after"}}));
}

TEST(Message, FieldAccess)
{
    CQZMessage m;
    EXPECT_EQ(m.Type(), -1);
    EXPECT_TRUE(m.Name().empty());
    EXPECT_TRUE(m.FieldsText().empty());
    m.Set("B", "2");
    m.Set("A", "1");
    EXPECT_EQ(ToStd(m.FieldsText()), "A: 1\r\nB: 2\r\n");
    EXPECT_TRUE(m.GetFlag("A"));
    // B holds "2", so a value that is merely present and not empty does not count as a set flag.
    EXPECT_FALSE(m.GetFlag("B"));
    EXPECT_FALSE(m.GetFlag("C"));
}

} // namespace
