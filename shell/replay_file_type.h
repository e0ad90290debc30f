#pragma once
// The ".replay" file type for the desktop: the user's desktop entry for the client of the
// program folder and the MIME package of the type, written when they changed, the desktop
// and MIME databases refreshed, and the client made the type's default application. The same
// two files, with the installed launcher in Exec, are what a system install lays out.
// Qt-free.
#include <string>

struct ReplayTypeFolders {
    std::string dataHome; // $XDG_DATA_HOME
    std::string configHome; // $XDG_CONFIG_HOME
    std::string programFolder;
};

// One argument as a desktop entry's Exec value holds it: quoted when it has a reserved
// character, with the value's own escapes.
std::string DesktopExecArgument(const std::string& argument);
// The install's entry with its Exec running the program folder's client on the file:
// "-replay %f -prgdir <folder>".
std::string UserDesktopEntry(const std::string& programFolder);
// The text of mimeapps.list with the type's default application set, every other line kept.
std::string SetDefaultApplication(const std::string& mimeapps, const std::string& type, const std::string& desktopId);

// Writes what differs; true when a file was written. Failures are ignored: the client runs
// without the desktop knowing its files.
bool WriteReplayFileType(const ReplayTypeFolders& folders);
// After a change: the desktop and MIME databases of the user's folders, by their tools when
// installed, started detached.
void RefreshDesktopDatabases(const ReplayTypeFolders& folders);
