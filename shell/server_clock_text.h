#pragma once
// The server clock's text as the lobby shows it ("Jan 5 13:04:09"): what begins every
// hand-history line and names hands and archive pages. Empty until the server has told its
// time, or while no lobby is there to tell it. GUI thread only.
#include <functional>
#include <string>

// The lobby installs its clock while it lives; only the owner that installed it removes it.
void SetServerClockSource(const void* owner, std::function<std::string()> source);
void ClearServerClockSource(const void* owner);
std::string ServerClockText();
