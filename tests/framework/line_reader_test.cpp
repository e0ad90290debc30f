#include "framework/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>

#include "framework/stream_flags.h"
#include "framework/string_stream.h"
#include "framework/stream_strings.h"
#include "stream_text.h"

namespace {

// Hands its text out a few characters at a time, as a socket's buffer fills, and keeps what
// it handed out in front of the get area so a reader can put it back. Step 0: everything at once.
class DripBuf : public std::streambuf {
public:
    DripBuf(std::string text, size_t step) : m_text(std::move(text)), m_step(step == 0 ? m_text.size() : step)
    {
        char* p = m_text.data();
        setg(p, p, p);
    }

protected:
    int_type underflow() override
    {
        char* p = m_text.data();
        const auto shown = static_cast<size_t>(egptr() - p);
        if (shown == m_text.size())
            return traits_type::eof();
        setg(p, gptr(), p + std::min(m_text.size(), shown + m_step));
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string m_text;
    size_t m_step;
};

struct LineCase {
    const char* name;
    std::string input;
    int mode;
    char delimiter;
    bool ok;
    std::string line; // when ok
    std::string rest; // what the stream still holds afterwards
};

TEST(ReadLine, ModesTable)
{
    const LineCase cases[] = {
        {"1 ends at CR", "ab\ncd\rX", kLineCr, 0, true, "ab\ncd", "X"},
        {"2 ends at LF", "ab\rcd\nX", kLineLf, 0, true, "ab\rcd", "X"},
        {"3 ends at CR", "ab\r\nX", kLineCrOrLf, 0, true, "ab", "\nX"},
        {"3 ends at LF", "ab\nX", kLineCrOrLf, 0, true, "ab", "X"},
        {"4 drops CR before LF", "ab\r\nX", kLineLfDropCr, 0, true, "ab", "X"},
        {"4 keeps a lone CR", "a\rb\nX", kLineLfDropCr, 0, true, "a\rb", "X"},
        {"5 keeps bare CR and LF", "a\rb\nc\r\nX", kLineCrLf, 0, true, "a\rb\nc", "X"},
        {"5 empty line", "\r\nX", kLineCrLf, 0, true, "", "X"},
        {"5 incomplete", "abc", kLineCrLf, 0, false, "", "abc"},
        {"5 incomplete after CR", "abc\r", kLineCrLf, 0, false, "", "abc\r"},
        {"6 folds a continuation", "v: a\r\n \t b\r\nX", kLineCrLfFold, 0, true, "v: a b", "X"},
        {"6 two continuations", "a\r\n b\r\n\tc\r\nX", kLineCrLfFold, 0, true, "a b c", "X"},
        {"6 line at the end", "a\r\n", kLineCrLfFold, 0, true, "a", ""},
        {"6 incomplete continuation", "a\r\n  b", kLineCrLfFold, 0, false, "", "a\r\n  b"},
        {"7 keeps the CR LF", "a\r\n b\r\nX", kLineCrLfKeepFold, 0, true, "a\r\n b", "X"},
        {"8 delimiter", "abc:X", kLineDelimiter, ':', true, "abc", "X"},
        {"8 CR is data", "a\rb:X", kLineDelimiter, ':', true, "a\rb", "X"},
        {"8 LF before delimiter", "abc\nX", kLineDelimiter, ':', false, "", "abc\nX"},
        {"8 no delimiter", "abc", kLineDelimiter, ':', false, "", "abc"},
    };
    // The text whole, and coming in pieces that end inside runs and between CR and LF.
    for (const size_t step : {0, 1, 2, 3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(step));
            DripBuf buf(c.input, step);
            std::istream in(&buf);
            TString line;
            ReadLine(line, in, c.mode, kNoLineLimit, c.delimiter);
            EXPECT_EQ(!in.fail(), c.ok);
            if (c.ok) {
                EXPECT_EQ(ToStd(line), c.line);
                EXPECT_EQ(static_cast<size_t>(in.gcount()), c.input.size() - c.rest.size());
            } else {
                EXPECT_TRUE(in.eof());
                EXPECT_FALSE(in.bad());
                EXPECT_EQ(ToStd(line), "");
                EXPECT_EQ(in.gcount(), 0);
            }
            EXPECT_EQ(Rest(in), c.rest);
        }
    }
}

// The limit falls inside a piece or on its edge: over it fails whole, at it the line is read.
TEST(ReadLine, LimitAcrossPieces)
{
    for (const size_t step : {0, 1, 4, 5, 6}) {
        SCOPED_TRACE("step " + std::to_string(step));
        DripBuf over("abcdefgh\r\nX", step);
        std::istream in(&over);
        TString line;
        ReadLine(line, in, kLineCrLf, 5);
        EXPECT_TRUE(in.fail());
        EXPECT_TRUE(LineOverLimit(in));
        EXPECT_FALSE(in.bad());
        EXPECT_EQ(Rest(in), "abcdefgh\r\nX");

        DripBuf at("abcde\r\nX", step);
        std::istream atIn(&at);
        ReadUntil(line, atIn, kLineCrLf, 5);
        EXPECT_FALSE(atIn.fail());
        EXPECT_EQ(ToStd(line), "abcde");
        EXPECT_EQ(Rest(atIn), "X");
    }
}

TEST(ReadLine, DefaultModeFollowsTheStreamsLineEnds)
{
    std::stringstream crlf("a\nb\r\nX");
    AddStreamFormatFlags(crlf, stream_flags::kCrLf);
    TString line;
    ReadLine(line, crlf);
    EXPECT_EQ(ToStd(line), "a\nb");

    std::stringstream lf("a\rb\nX");
    line.Clear();
    ReadLine(line, lf);
    EXPECT_EQ(ToStd(line), "a\rb");
}

// Escapes: the backslash takes the next character as data, and an incomplete line goes back
// with its backslashes, so the retry reads the same text.
TEST(ReadLine, EscapesAndTheirPutBack)
{
    std::stringstream in;
    AddStreamFormatFlags(in, stream_flags::kEscapes);
    in << "k\\:\\\\e\\\ny:v";
    TString key;
    ReadLine(key, in, kLineDelimiter, kNoLineLimit, ':');
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(ToStd(key), "k:\\e\ny");
    EXPECT_EQ(in.gcount(), 10);

    std::stringstream partial;
    AddStreamFormatFlags(partial, stream_flags::kEscapes);
    partial << "a\\:b";
    key.Clear();
    ReadLine(key, partial, kLineDelimiter, kNoLineLimit, ':');
    EXPECT_TRUE(partial.fail());
    EXPECT_EQ(Rest(partial), "a\\:b");
}

// A socket-like stream: the line comes in pieces and each failed read takes nothing.
TEST(ReadLine, RetriesUntilTheLineIsComplete)
{
    std::stringstream in;
    TString line;
    for (const char* piece : {"Key: va", "lu", "e\r", "\nNext"}) {
        in.clear();
        in << piece;
        ReadUntil(line, in, kLineCrLf);
        if (!in.fail())
            break;
        EXPECT_FALSE(LineOverLimit(in));
    }
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(ToStd(line), "Key: value");
    EXPECT_EQ(Rest(in), "Next");
}

TEST(ReadLine, OverLimitFailsAtOnceAndIsReportedApart)
{
    // A 30000-character header name against a 10000 limit: no waiting for the ':'.
    const std::string name(30000, 'n');
    std::stringstream in(name);
    TString line;
    ReadUntil(line, in, kLineDelimiter, 10000, ':');
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(LineOverLimit(in));
    EXPECT_EQ(Rest(in), name);

    // Long lines cross the reader's chunks and still come back whole.
    const std::string longLine(10000, 'x');
    std::stringstream ok(longLine + "\r\n");
    ReadUntil(line, ok, kLineCrLf, 10000);
    EXPECT_FALSE(ok.fail());
    EXPECT_FALSE(LineOverLimit(ok));
    EXPECT_EQ(ToStd(line), longLine);

    // The width replaces the limit and is used once.
    std::stringstream widthed("abcdef\nab\n");
    widthed.width(3);
    ReadUntil(line, widthed, kLineLf);
    EXPECT_TRUE(widthed.fail());
    EXPECT_TRUE(LineOverLimit(widthed));
    EXPECT_EQ(widthed.width(), 0);
    widthed.clear();
    ReadUntil(line, widthed, kLineLf, 6);
    EXPECT_EQ(ToStd(line), "abcdef");

    // A CR LF right at the limit is the line end, not data.
    std::stringstream exact("abc\r\n");
    ReadUntil(line, exact, kLineCrLf, 3);
    EXPECT_FALSE(exact.fail());

    std::stringstream zero("a\n");
    ReadUntil(line, zero, kLineLf, 0);
    EXPECT_TRUE(zero.fail());
    EXPECT_EQ(Rest(zero), "a\n");
}

TEST(ReadLine, KeepsWhatTheCallerHadInTheString)
{
    std::stringstream in("tail");
    TString out = "head:";
    ReadLine(out, in, kLineLf);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(ToStd(out), "head:");
    in.clear();
    in.seekp(0, std::ios::end);
    in << "\n";
    ReadLine(out, in, kLineLf);
    EXPECT_EQ(ToStd(out), "head:tail");
}

TEST(ReadCommitted, PutsBothStringsBackInReadingOrder)
{
    // A string stream cannot put back before its first character: start past the two strings.
    std::stringstream in("onetwothird");
    in.ignore(6);
    in.setstate(std::ios::failbit);
    TString first = "one";
    TString second = "two";
    EXPECT_FALSE(ReadCommitted(in, first, &second));
    EXPECT_TRUE(in.good());
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(Rest(in), "onetwothird");

    std::stringstream empty("x");
    empty.setstate(std::ios::eofbit | std::ios::failbit);
    TString none;
    EXPECT_FALSE(ReadCommitted(empty, none));
    EXPECT_TRUE(empty.good());

    std::stringstream failedOnly("x");
    failedOnly.setstate(std::ios::failbit);
    EXPECT_FALSE(ReadCommitted(failedOnly, none));
    EXPECT_TRUE(failedOnly.fail());

    std::stringstream good("x");
    EXPECT_TRUE(ReadCommitted(good, none));

    // The framework's string stream takes characters back before its first one too.
    TStringStream<char> framework;
    framework << "rest";
    framework.setstate(std::ios::failbit);
    TString line = "line";
    EXPECT_FALSE(ReadCommitted(framework, line));
    EXPECT_TRUE(framework.good());
    EXPECT_EQ(Rest(framework), "linerest");
}

TEST(StreamStrings, EndLineByFormat)
{
    struct Case {
        uint32_t flags;
        std::string written;
    } cases[] = {{0, "\n"}, {stream_flags::kCrLf, "\r\n"}, {stream_flags::kBinary | stream_flags::kCrLf, ""}};
    for (const auto& c : cases) {
        std::ostringstream out;
        SetStreamFormatFlags(out, c.flags);
        out << EndLine;
        EXPECT_EQ(out.str(), c.written);
    }
}

TEST(StreamStrings, WriteStringAndReadWord)
{
    const TString text("a:b\\c\r\nd\x08");
    std::stringstream escaped;
    AddStreamFormatFlags(escaped, stream_flags::kEscapes);
    WriteString(escaped, text);
    EXPECT_EQ(escaped.str(), "a\\:b\\\\c\\\r\\\nd\\\x08");

    std::ostringstream plain;
    WriteString(plain, text);
    EXPECT_EQ(plain.str(), ToStd(text));

    std::stringstream words;
    AddStreamFormatFlags(words, stream_flags::kEscapes);
    words << "  one\\ two three";
    TString word;
    ReadWord(word, words);
    EXPECT_EQ(ToStd(word), "one two");
    words.width(3);
    ReadWord(word, words);
    EXPECT_EQ(ToStd(word), "thr");
    ReadWord(word, words);
    EXPECT_EQ(ToStd(word), "ee");
    EXPECT_TRUE(words.eof());
    ReadWord(word, words);
    EXPECT_TRUE(words.fail());
}

TEST(StreamStrings, BinaryStringLimits)
{
    std::string bytes("\0\0\0\x05hello\0\0\0\x03"
                      "abc",
                      16);
    std::stringstream in(bytes);
    AddStreamFormatFlags(in, stream_flags::kBinary);
    TString s;
    in.width(3);
    ReadString(s, in); // longer than the width: cut, the rest skipped, failed
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(ToStd(s), "hel");
    EXPECT_EQ(in.gcount(), 9);
    EXPECT_EQ(in.width(), 0);
    in.clear();
    s.Clear();
    ReadString(s, in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(ToStd(s), "abc");

    // A length that the input does not hold: fails without building a 4 GB string.
    std::stringstream lying(std::string("\xff\xff\xff\xf0shortdata", 13));
    AddStreamFormatFlags(lying, stream_flags::kBinary);
    s.Clear();
    ReadString(s, lying);
    EXPECT_TRUE(lying.fail());
    EXPECT_EQ(ToStd(s), "shortdata");
    EXPECT_LT(s.capacity(), 1u << 20);

    std::stringstream truncated(std::string("\0\0", 2));
    AddStreamFormatFlags(truncated, stream_flags::kBinary);
    ReadString(s, truncated);
    EXPECT_TRUE(truncated.fail());
}

} // namespace
