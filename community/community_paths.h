#pragma once
// Where an account's notes and statistics live. The screen name comes from the server, so it
// goes through the shell's path-component rule; the folders are made when missing.
#include <string>

#include "framework/tstring.h"

// <documents>/PlayerNotes/<account>.pnt; false when the name is refused or the folder cannot
// be made. The notes an older install kept in <Windows folder>/PlayerNotes move here first.
bool PlayerNotesPath(const TString& account, std::string& path);
// <Windows folder>/PlayerStats/<account>.sts; false only when the name is refused (a folder
// that cannot be made shows at the save).
bool PlayerStatsPath(const TString& account, std::string& path);
