/*
 * Checks how Windows-style names are matched to real files on a case-sensitive file system, and
 * where the program's data, settings, documents and own folder are found. The second test changes
 * environment variables step by step, so each expectation depends on the settings made above it.
 */
#include "platform/sys/folders.h"

#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(Folders, ResolvesWindowsNamesCaseInsensitively)
{
    TempFolder dir;
    ASSERT_TRUE(platform::MakeFolders(dir / "ImageFiles/Sub"));
    WriteWholeFile(dir / "ImageFiles/CardsUp.bmp", "x");
    // A near match that must not be taken for the bitmap, since it only begins with the same name.
    WriteWholeFile(dir / "ImageFiles/cardsup.BMP.bak", "x");
    WriteWholeFile(dir / "config.ini", "x");
    WriteWholeFile(dir / "CONFIG.INI", "x");
    // Config.Ini equals neither file exactly, and CONFIG.INI is the smaller name because capitals
    // sort before small letters in ASCII.
    const struct {
        const char* name;
        std::string expected;
    } rows[] = {
        {"imageFiles\\cardsUP.bmp", dir / "ImageFiles/CardsUp.bmp"},
        {"IMAGEFILES\\sub", dir / "ImageFiles/Sub"},
        {"imagefiles\\\\sub\\", dir / "ImageFiles/Sub"},
        {"config.ini", dir / "config.ini"}, // the exact name wins over another case
        {"Config.Ini", dir / "CONFIG.INI"}, // else the smallest name, whatever the folder order
        {"imagefiles\\New\\File.txt", dir / "ImageFiles/New/File.txt"}, // missing parts kept as written
    };
    for (const auto& r : rows)
        EXPECT_EQ(platform::ResolveDataPath(dir.Path() + "/", r.name), r.expected) << r.name;
    // An absolute name ignores the base folder, though its backslashes are still turned.
    EXPECT_EQ(platform::ResolveDataPath(dir.Path(), "/etc\\passwd"), "/etc/passwd");
}

TEST(Folders, FollowXdgFoldersAndTheProgramOverride)
{
    TempFolder dir;
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "conf").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(platform::AppDataFolder(), dir / "ferrowpoker");
    EXPECT_EQ(platform::WindowsFolder(), dir / "ferrowpoker/system");
    EXPECT_EQ(platform::ConfigFolder(), dir / "conf/ferrowpoker");

    setenv("HOME", (dir / "home").c_str(), 1);
    // There is no user-dirs.dirs yet, so the answer is Documents under HOME; the file written
    // below then overrides it.
    EXPECT_EQ(platform::DocumentsFolder(), dir / "home/Documents");
    ASSERT_TRUE(platform::MakeFolders(dir / "conf"));
    WriteWholeFile(dir / "conf/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(platform::DocumentsFolder(), dir / "home/Dokumente");

    setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ(platform::AppDataFolder(), dir / "home/.local/share/ferrowpoker");

    const std::string exeFolder = platform::ProgramFolder();
    struct stat st {};
    EXPECT_EQ(stat((exeFolder + "/sys_folders").c_str(), &st), 0) << exeFolder;
    platform::SetProgramFolder("C:\\Games\\Poker\\");
    EXPECT_EQ(platform::ProgramFolder(), "C:/Games/Poker");
    // An empty name removes the override, and the folder found at first comes back.
    platform::SetProgramFolder("");
    EXPECT_EQ(platform::ProgramFolder(), exeFolder);
}

} // namespace
