// The ".replay" type for the user's desktop: the files written once, an Exec that gives the
// client back a file and a folder holding blanks, the default application, and a folder that
// cannot be written.
#include "shell/replay_file_type.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/brand_name.h"
#include "shell/client_app.h"
#include "shell_fixture.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing entry shows up as a failed
// comparison in the test rather than as an exception.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A desktop's reading of an Exec value: the value's escapes, then quoting, then "%f" as the
// file's own argument.
std::vector<std::string> ExpandExec(const std::string& value, const std::string& file)
{
    // The two layers have to come off in this order. A value holding \\$1 inside quotes becomes
    // \$1 in this pass, and the quoting pass below then turns it into $1. Merged into one pass,
    // the first backslash would use up the second and the quoting escape would be lost.
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            text += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            text += value[i];
        }
    }
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    // Tells an empty quoted argument, which counts, from a run of blanks, which must not add
    // arguments.
    bool started = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == '"') {
            quoted = started = true;
        } else if (c == ' ') {
            if (started)
                args.push_back(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        args.push_back(current);
    for (std::string& arg : args) {
        // The file name goes in after splitting, so its blanks cannot break it up, and the
        // continue keeps the percent pass below from changing a name that holds "%%".
        if (arg == "%f") {
            arg = file;
            continue;
        }
        // One sign of the pair goes and the search resumes behind the one that stays, so "%%%%"
        // ends as "%%" and not as "%".
        for (size_t at = arg.find("%%"); at != std::string::npos; at = arg.find("%%", at + 1))
            arg.erase(at, 1);
    }
    return args;
}

TEST(ReplayFileType, FilesWrittenOnceAndTheirExecGivesBackFileAndFolder)
{
    shelltest::TempDir dir;
    // The program folder's name tests several layers at once: blanks need quotes, the dollar sign
    // needs a backslash and the percent sign needs doubling.
    const ReplayTypeFolders folders{dir / "data", dir / "config", "/opt/Ferrow Poker $1 50%"};
    // The stream below does not create folders, so without this the prepared mimeapps.list would
    // silently not exist.
    std::filesystem::create_directories(folders.configHome);
    std::ofstream(folders.configHome + "/mimeapps.list")
        << "[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\nimage/png=viewer.desktop\n";

    ASSERT_TRUE(WriteReplayFileType(folders));
    const std::string entryPath = folders.dataHome + "/applications/" + kDesktopFileName + ".desktop";
    const std::string entry = ReadAll(entryPath);
    EXPECT_NE(entry.find(std::string("MimeType=") + kReplayMimeType + ";"), std::string::npos);
    const std::string mime = ReadAll(folders.dataHome + "/mime/packages/" + kDesktopFileName + ".xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.replay\"/>"), std::string::npos);
    // The new default joins the end of the existing section, ahead of the blank line, and the
    // user's other entries stay as they were.
    EXPECT_EQ(ReadAll(folders.configHome + "/mimeapps.list"),
              std::string("[Default Applications]\ntext/plain=editor.desktop\n") + kReplayMimeType + "=" +
                  kDesktopFileName + ".desktop\n\n[Added Associations]\nimage/png=viewer.desktop\n");

    const size_t at = entry.find("\nExec=");
    ASSERT_NE(at, std::string::npos);
    // "\nExec=" is six characters long, so the value starts at at + 6. The search for its end
    // starts at at + 1 to step over the line break that was matched first.
    const std::string exec = entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
    const std::string file = "/home/ann/My Hands/table 7.replay";
    const std::vector<std::string> args = ExpandExec(exec, file);
    ASSERT_GE(args.size(), 2u);
    EXPECT_EQ(args[0], folders.programFolder + "/client");
    // The program itself is dropped and the rest is joined again for the client's own parser, so
    // what is written and what is read are checked against each other.
    const ClientCommandLine line =
        ParseClientCommandLine(JoinCommandLine(std::vector<std::string>(args.begin() + 1, args.end())));
    EXPECT_EQ(line.replayPath, file);
    EXPECT_EQ(line.replayFolder, folders.programFolder);

    const auto written = std::filesystem::last_write_time(entryPath);
    EXPECT_FALSE(WriteReplayFileType(folders)) << "a second start rewrites nothing";
    EXPECT_EQ(std::filesystem::last_write_time(entryPath), written);
}

TEST(ReplayFileType, AFolderThatCannotBeWrittenIsIgnored)
{
    shelltest::TempDir dir;
    // A plain file in the folder's place makes the write fail even for a user whom permission bits
    // would not stop.
    std::ofstream(dir / "data") << "a file where the folder would be";
    const ReplayTypeFolders folders{dir / "data", "", "/opt/fp"};
    EXPECT_FALSE(WriteReplayFileType(folders));
    EXPECT_EQ(ReadAll(dir / "data"), "a file where the folder would be");
}

TEST(ReplayFileType, DefaultApplicationWithoutASection)
{
    EXPECT_EQ(SetDefaultApplication("", "a/b", "x.desktop"), "[Default Applications]\na/b=x.desktop\n");
    // An existing default for the type is replaced in place, not followed by a second line with
    // the same key.
    EXPECT_EQ(SetDefaultApplication("[Default Applications]\na/b=old.desktop\n", "a/b", "x.desktop"),
              "[Default Applications]\na/b=x.desktop\n");
}

} // namespace
