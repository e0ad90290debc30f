#pragma once
// The screen name as one component of a path (the player's folder, "<name>.pnt",
// "<name>.sts"). The name comes from the server, so it must never climb out of or reach past
// the folder it is put in.
#include <cstddef>
#include <string>

#include "framework/tstring.h"

// The longest component made: a file-name limit of 255 bytes leaves room for an extension.
constexpr size_t kMaxScreenNameComponent = 240;

// "/", "\", "%", NUL and control characters become '%' and two upper-case hex digits; the
// escape of '%' keeps two different names from sharing a folder. A result past
// kMaxScreenNameComponent is cut and ends in "%~" and a hash of the whole name, which no
// escaped name can end in. False, with out empty, for "", "." and "..", which name no folder of
// their own.
bool ScreenNamePathComponent(const TString& screenName, std::string& out);

// The player's folder under the application-data folder (created when missing) and the path of
// its "CurrentHandHistory.html"; false when the name is refused or the folder cannot be had.
bool PlayerHandHistoryPath(const TString& screenName, std::string& path);
