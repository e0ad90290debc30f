/*
 * Checks the reading of a whole command line into ClientCommandLine and the joining of separate
 * arguments into such a line. The two belong together: joining adds the quotes that the parser
 * needs to keep a path with spaces whole. A table of lines covers the parser alone, and a round
 * trip covers both.
 */
#include "shell/client_command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientCommandLine, OptionsAndReplayPathsAreRead)
{
    struct Case {
        const char* label;
        const char* line;
        const char* replay;
        const char* folder;
        const char* game;
        // -1 means that no usable ssl option was given, 0 means no and 1 means yes. "maybe"
        // therefore leaves -1.
        int ssl;
        bool second;
    };
    const Case cases[] = {
        {"registered replay form opens its file", "client.exe -replay \"/home/a/My Hand.replay\" -prgdir \"/opt/fp\"",
         "/home/a/My Hand.replay", "/opt/fp", "", -1, false},
        {"unquoted replay path", "client -replay /tmp/x.replay", "/tmp/x.replay", "", "", -1, false},
        {"quoted replay without a folder", "client -replay \"/tmp/a b.replay\" ", "/tmp/a b.replay", "", "", -1, false},
        {"the desktop entry's -replay with no file opens none", "ferrowpoker -replay ", "", "", "", -1, false},
        {"server in mixed case is lowered, nossl kept whole", "client -s \"Game.Example:443 NOSSL\" -ssl \"YES\" ", "",
         "", "game.example:443 nossl", 1, false},
        {"other ssl value changes nothing", "client -ssl \"maybe\" ", "", "", "", -1, false},
        {"ssl alone sets no server", "client -ssl \"no\" ", "", "", "", 0, false},
        {"option without a quoted value is ignored", "client -s host:1 ", "", "", "", -1, false},
        {"lotsa allows a second instance", "client LOTSA ", "", "", "", -1, true},
        {"lotsa must stand alone", "client lotsaX ", "", "", "", -1, false},
    };
    // Every field is compared in each case, so an option that is not on the line must keep its
    // default. The label names the failing case.
    for (const Case& c : cases) {
        const ClientCommandLine options = ParseClientCommandLine(c.line);
        EXPECT_EQ(options.replayPath, c.replay) << c.label;
        EXPECT_EQ(options.replayFolder, c.folder) << c.label;
        EXPECT_EQ(options.gameServer, c.game) << c.label;
        EXPECT_EQ(options.ssl, c.ssl) << c.label;
        EXPECT_EQ(options.allowSecondInstance, c.second) << c.label;
    }
}

TEST(ClientCommandLine, ArgumentsJoinIntoTheRegisteredForm)
{
    const std::string line = JoinCommandLine({"-replay", "/a b/x.replay", "-prgdir", "/opt/fp", "lotsa"});
    // Options and lotsa stay bare while the values are quoted, and a blank stands at both ends.
    // The closing blank matters for words that must stand alone, like lotsa.
    EXPECT_EQ(line, " -replay \"/a b/x.replay\" -prgdir \"/opt/fp\" lotsa ");
    const ClientCommandLine options = ParseClientCommandLine(line);
    EXPECT_EQ(options.replayPath, "/a b/x.replay");
    EXPECT_EQ(options.replayFolder, "/opt/fp");
    EXPECT_TRUE(options.allowSecondInstance);

    std::string value;
    // An option can also be fetched by name. The value comes back without the quotes that joining
    // put around it.
    EXPECT_TRUE(GetCommandLineOption("-l", value, JoinCommandLine({"-l", "127.0.0.1:9"})));
    EXPECT_EQ(value, "127.0.0.1:9");
}

} // namespace
