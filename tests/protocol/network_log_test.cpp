// "network.log": off writes nothing, each line is the time, the text and CR LF, and three
// threads writing at once never cut or mix each other's lines.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/diagnostics.h"
#include "protocol/network_log.h"

namespace {

// The log's path and switch belong to the whole process, so each test gets a fresh folder and
// TearDown puts both settings back.
class NetworkLogFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/fp_netlog_XXXXXX";
        // mkdtemp replaces the X characters in place, which is why the pattern is a writable array
        // and not a string constant.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_path = m_folder + "/network.log";
        SetNetworkLogPath(m_path);
    }
    void TearDown() override
    {
        SetNetworkLogEnabled(false);
        SetNetworkLogPath({});
        std::filesystem::remove_all(m_folder);
    }

    std::string Contents()
    {
        // Binary mode keeps CR LF as it is on disk. A missing file yields an empty string instead
        // of an error.
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_folder;
    std::string m_path;
};

// "YYYY-MM-DD HH:MM:SS.mmm: " at the front of the line; returns what follows.
bool SplitStamp(const std::string& line, std::string& rest)
{
    // A 'd' stands for any digit and every other character must match itself, so the stamp is 25
    // characters long.
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd: ";
    if (line.size() < shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i])
            return false;
    rest = line.substr(shape.size());
    return true;
}

TEST_F(NetworkLogFile, OffWritesNothing)
{
    SetNetworkLogEnabled(false);
    NetworkLog("Connection failed");
    // Being off means the file is not even created, not merely that it stays empty.
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(NetworkLogFile, LineIsTimeTextAndCrLf)
{
    SetNetworkLogEnabled(true);
    NetworkLog("Connection failed");
    NetworkLog("DumpSSLErrors: 1:x:y:2:\n");
    const std::string text = Contents();
    // The first record ends at the first CR LF and the second starts 2 bytes later. Splitting at
    // LF alone would cut the second record, whose text holds an LF of its own.
    const size_t firstEnd = text.find("\r\n") + 2;
    std::string rest;
    ASSERT_TRUE(SplitStamp(text.substr(0, firstEnd), rest)) << text;
    EXPECT_EQ(rest, "Connection failed\r\n");
    ASSERT_TRUE(SplitStamp(text.substr(firstEnd), rest)) << text;
    EXPECT_EQ(rest, "DumpSSLErrors: 1:x:y:2:\n\r\n") << "a text's own line end is kept";
    // A file that exists is appended to, never replaced.
    SetNetworkLogEnabled(false);
    SetNetworkLogEnabled(true);
    NetworkLog("again");
    // rfind with position 0 is a prefix test: it gives 0 only if the earlier contents still stand
    // unchanged at the front.
    EXPECT_EQ(Contents().rfind(text, 0), 0u);
}

TEST_F(NetworkLogFile, ThreeWritersKeepEveryLineWhole)
{
    SetNetworkLogEnabled(true);
    constexpr int kThreads = 3;
    constexpr int kLines = 1000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            // Long enough that an unlocked writer would be cut by another's.
            const std::string pad(200, char('a' + t));
            for (int i = 0; i < kLines; ++i)
                NetworkLog(TString((std::to_string(t) + ":" + std::to_string(i) + ":" + pad).c_str()));
        });
    // All writers must be joined before the file is read, or lines still being written would be
    // missed.
    for (std::thread& w : writers)
        w.join();

    std::istringstream in(Contents());
    std::set<std::string> seen;
    std::string l;
    int count = 0;
    // getline takes the LF away but leaves the CR, so the text compared below ends in "\r".
    while (std::getline(in, l)) {
        std::string rest;
        ASSERT_TRUE(SplitStamp(l, rest)) << l;
        // "<thread>:<n>:<200 letters of that thread>" CR
        const size_t colon = rest.find(':', 2);
        // The size is tested first so that rest[1] is in range; the search started at 2 to skip
        // the colon after the thread digit.
        ASSERT_TRUE(rest.size() > 2 && rest[1] == ':' && colon != std::string::npos) << l;
        const int t = rest[0] - '0';
        ASSERT_TRUE(t >= 0 && t < kThreads) << l;
        EXPECT_EQ(rest.substr(colon + 1), std::string(200, char('a' + t)) + "\r") << l;
        // The key is thread and line number, such as "1:42". No key may repeat, so a total of 3000
        // means that no line was lost or doubled.
        EXPECT_TRUE(seen.insert(rest.substr(0, colon)).second) << l;
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

} // namespace
