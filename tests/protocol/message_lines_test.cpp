/*
 * Checks the one-line text form of messages in both directions. Most tests write a message to a
 * line or parse a line into one, then compare type, name and fields through ExpectSame, so reader
 * and writer are tested against each other as well as against fixed text. Refused lines are parsed
 * into a message that already has content, which shows whether a failed parse touched it. The last
 * tests go up to whole texts and a temporary file, where bad lines are reported by number and the
 * good ones are kept.
 */
#include "protocol/message_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using namespace std::string_literals;

TString T(const std::string& s)
{
    // The length is passed explicitly so that zero bytes inside the string are kept; a bare char
    // pointer would end at the first one.
    return TString(s.data(), static_cast<uint32_t>(s.size()));
}

void ExpectSame(const CQZMessage& a, const CQZMessage& b)
{
    EXPECT_EQ(a.Type(), b.Type());
    EXPECT_EQ(ToStd(a.Name()), ToStd(b.Name()));
    // This has to be an ASSERT: the loop below tests only a's end, so a shorter b would be read
    // past its last field.
    ASSERT_EQ(a.Fields().size(), b.Fields().size());
    for (auto i = a.Fields().begin(), j = b.Fields().begin(); i != a.Fields().end(); ++i, ++j) {
        EXPECT_EQ(ToStd(i->first), ToStd(j->first));
        EXPECT_EQ(ToStd(i->second), ToStd(j->second)) << ToStd(i->first);
    }
}

TEST(MessageLines, PlainMessagesReadAsWritten)
{
    CQZMessage m(22, "Local");
    m.Set("X", "4");
    m.Set("M", "Raise to $2");
    m.Set("E", "");
    m.Set("U", "a=b");
    // The fields were set as X, M, E, U but come out in key order. Quotes appear around the empty
    // value and the one with spaces, while a=b needs none because only the first '=' of a pair
    // splits it.
    EXPECT_EQ(ToStd(WriteMessageLine(m)), "22 Local E=\"\" M=\"Raise to $2\" U=a=b X=4");

    CQZMessage back;
    // The reader is looser than the writer: leading blanks, a tab, double spaces, a bare E= for an
    // empty value and a trailing CR are all accepted.
    ASSERT_TRUE(ParseMessageLine("  22\tLocal  X=4 M=\"Raise to $2\" E= U=a=b\r", back));
    ExpectSame(back, m);
}

TEST(MessageLines, AnyMessageReadsBackTheSame)
{
    CQZMessage awkward(-1, T("Bob's \"table\" = #1\\"));
    awkward.Set(T("k y"), T("line\r\nnext\ttab"));
    // The s suffix matters because this value starts with a zero byte, which would otherwise make
    // it an empty string.
    awkward.Set(T("#"), T("\x00\x01\x7f\xe9 caf\xc3\xa9"s));
    awkward.Set(T("="), TString::NullString());
    awkward.Set(T("\""), T(""));
    CQZMessage empty(0);
    CQZMessage extremes(INT32_MIN, T(std::string(CQZMessage::kMaxNameLength, 'n')));
    extremes.Set("T", TString::FromInt(INT32_MAX));
    CQZMessage maxType(INT32_MAX, "\xff");

    for (const CQZMessage* m : {&awkward, &empty, &extremes, &maxType}) {
        const TString line = WriteMessageLine(*m);
        SCOPED_TRACE(ToStd(line));
        for (uint32_t i = 0; i < line.length(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "recordings stay printable ASCII on one line";
        }
        CQZMessage back;
        ASSERT_TRUE(ParseMessageLine(ToStd(line), back));
        ExpectSame(back, *m);
    }
}

TEST(MessageLines, BadLinesAreRefusedAndLeaveTheMessage)
{
    const std::string longName = "7 " + std::string(CQZMessage::kMaxNameLength + 1, 'n');
    // Each entry breaks a rule of the line form, among them a missing name, an unclosed quote, an
    // unknown or short escape, a repeated key, a raw control byte, and a type one past either end
    // of int32.
    const char* bad[] = {
        "",
        "   ",
        "# a comment",
        "x name",
        "7",
        "7 N=bob", // a bare name may not hold '=': the name was forgotten
        "7 \"open",
        "7 n K",
        "7 n =v",
        "7 n \"\"=v",
        "7 n K=\"a\"b",
        "7 n K=a\"b",
        "7 n K=a\\b",
        "7 n K=\"\\q\"",
        "7 n K=\"\\x4\"",
        "7 n K=\"\\x4g\"",
        "7 n K=\"a\\",
        "7 n K=1 K=2",
        "7 \"a\"b",
        "7\x01 n",
        "2147483648 n",
        "-2147483649 n",
        "- n",
        "7 n K=\"a\x01\"",
        longName.c_str(),
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        CQZMessage m(5, "kept");
        m.Set("A", "1");
        EXPECT_FALSE(ParseMessageLine(line, m));
        EXPECT_EQ(m.Type(), 5);
        EXPECT_EQ(ToStd(m.Name()), "kept");
        EXPECT_EQ(m.Fields().size(), 1u);
    }
}

TEST(MessageLines, ASequenceSkipsCommentsAndNamesItsBadLines)
{
    const MessageLines lines = ParseMessageLines("# recorded hand\r\n"
                                                 "7 t X=1\r\n"
                                                 "\n"
                                                 "oops\n"
                                                 "   # indented comment\n"
                                                 "0 t H=12\n"
                                                 "3 t M=\"unclosed\n"
                                                 "30 t N=bob");
    ASSERT_EQ(lines.messages.size(), 3u);
    EXPECT_EQ(lines.messages[0].Type(), 7);
    EXPECT_EQ(lines.messages[1].Type(), 0);
    EXPECT_EQ(lines.messages[2].Type(), 30);
    EXPECT_EQ(lines.badLines, (std::vector<uint32_t>{4, 7}));

    const TString written = WriteMessageLines(lines.messages);
    EXPECT_EQ(ToStd(written), "7 t X=1\n0 t H=12\n30 t N=bob\n");
    EXPECT_EQ(ParseMessageLines(ToStd(written)).messages.size(), 3u);
}

TEST(MessageLines, ReadsARecordedFile)
{
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("message_lines_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "0 t H=1\n21 t\n";
    }
    MessageLines lines;
    ASSERT_TRUE(ReadMessageFile(path.string(), lines));
    EXPECT_EQ(lines.messages.size(), 2u);
    std::filesystem::remove(path);

    // The file is gone by now, so this read must fail; the planted 9 shows that a failed read
    // leaves the caller's lines as they were.
    MessageLines untouched;
    untouched.badLines.push_back(9);
    EXPECT_FALSE(ReadMessageFile(path.string(), untouched));
    EXPECT_EQ(untouched.badLines.size(), 1u);
}

} // namespace
