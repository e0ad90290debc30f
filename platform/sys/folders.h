#pragma once
// Special folders and the resolution of data-file names written the Windows way
// ("imageFiles\CardsUp.bmp") onto the real, case-sensitive file system.
#include <string>

namespace platform {

// The folder of the running program, or the one set by "-prgdir"; no trailing slash.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder); // empty restores the executable's folder

std::string ConfigFolder(); // $XDG_CONFIG_HOME/ferrowpoker
std::string AppDataFolder(); // $XDG_DATA_HOME/ferrowpoker
std::string DocumentsFolder(); // the XDG documents folder, else ~/Documents
std::string WindowsFolder(); // AppDataFolder()/system: where statistics live

// Creates the folder and its parents (mode 0700 for new levels); true when it exists after.
bool MakeFolders(const std::string& folder);

// Joins base and a relative name: backslashes become slashes and each component is matched
// case-insensitively against what exists (an exact match wins). Components that do not
// exist are kept as written, so the result can name a file about to be created. A relative
// name that starts with "/" is taken as absolute.
std::string ResolveDataPath(const std::string& base, const std::string& relative);

} // namespace platform
