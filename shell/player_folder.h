#pragma once
// The screen name as one component of a path (the player's folder, "<name>.pnt",
// "<name>.sts"). The name comes from the server, so it must never climb out of or reach past
// the folder it is put in.
#include <string>

#include "framework/tstring.h"

// "/", "\", "%", NUL and control characters become '%' and two upper-case hex digits; the
// escape of '%' keeps two different names from sharing a folder. False, with out empty, for
// "", "." and "..", which name no folder of their own.
bool ScreenNamePathComponent(const TString& screenName, std::string& out);

// The player's folder under the application-data folder (created when missing) and the path of
// its "CurrentHandHistory.html"; false when the name is refused or the folder cannot be had.
bool PlayerHandHistoryPath(const TString& screenName, std::string& path);
