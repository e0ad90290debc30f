// The lines between the client and its web host: any text survives the trip, and a line that
// is not one the receiving side takes is refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/web_host_line.h"

namespace {

using ui::WebHostLine;
using ui::WebHostSide;

TEST(WebHostLine, AnyFieldSurvivesTheTrip)
{
    const std::vector<WebHostLine> lines = {
        {"navigate", 3, {"http://127.0.0.1:8080/poker/action.php?token=a b&SkinID=7"}},
        {"html", 12, {"<html>\n<body style=\"x\">100% \t\r\x7f\x01 caf\xc3\xa9</body></html>"}},
        {"html", 1, {""}},
        {"open", 4294967295u, {"94371851", "800", "600", "1"}},
        {"close", 2, {}},
    };
    for (const WebHostLine& line : lines) {
        const std::string text = ui::FormatWebHostLine(line);
        ASSERT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        WebHostLine back;
        ASSERT_TRUE(ui::ParseWebHostLine(text.substr(0, text.size() - 1), WebHostSide::Host, back)) << text;
        EXPECT_EQ(back, line) << text;
    }
}

TEST(WebHostLine, LinesNotOursAreRefused)
{
    struct Case {
        const char* text;
        WebHostSide receiver;
    };
    const Case refused[] = {
        {"", WebHostSide::Host},
        {"navigate", WebHostSide::Host}, // no view
        {"navigate 1", WebHostSide::Host}, // a field short
        {"navigate 1 a b", WebHostSide::Host}, // a field over
        {"navigate x1 a", WebHostSide::Host},
        {"navigate -1 a", WebHostSide::Host},
        {"navigate 4294967296 a", WebHostSide::Host}, // past 32 bits
        {"navigate 1 a%2", WebHostSide::Host}, // cut escape
        {"navigate 1 a%zz", WebHostSide::Host},
        {"navigate 1 a\tb", WebHostSide::Host}, // a byte that travels escaped only
        {"navigate  1 a", WebHostSide::Host},
        {"loaded 1 a", WebHostSide::Host}, // the host's word, sent to the host
        {"navigate 1 a", WebHostSide::Client}, // the client's word, sent to the client
        {"client-click 1 client:x", WebHostSide::Host},
        {"bogus 1", WebHostSide::Client},
    };
    for (const Case& c : refused) {
        WebHostLine line{"kept", 9, {"x"}};
        EXPECT_FALSE(ui::ParseWebHostLine(c.text, c.receiver, line)) << c.text;
        EXPECT_EQ(line, (WebHostLine{"kept", 9, {"x"}})) << c.text;
    }
    WebHostLine line;
    EXPECT_TRUE(ui::ParseWebHostLine("client-click 2 client:web_dialog:close", WebHostSide::Client, line));
    EXPECT_TRUE(ui::ParseWebHostLine("discarded 2", WebHostSide::Client, line));
}

TEST(WebHostLineReader, CutsLinesAcrossChunksAndDropsOverlongOnes)
{
    ui::WebHostLineReader reader(8);
    std::vector<std::string> lines;
    std::string line;
    for (const char* chunk : {"ab", "c\nde", "f\n0123456789", "abc", "\nxy\n", "0123456789\nz"}) {
        reader.Feed(chunk);
        while (reader.Next(line))
            lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"abc", "def", "xy"}));
    EXPECT_EQ(reader.Refused(), 2u);
    reader.Feed("\n");
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "z");
}

} // namespace
