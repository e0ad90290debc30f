#pragma once
// The upgrader's command line: the client's skin code in lower case, optionally followed by
// " beta" for the beta channel.
#include <string>

struct UpgraderCommandLine {
    std::string clientInfo; // a folder name on the upgrade server
    bool beta = false;
};

// Lower-cases and trims blanks and TABs; " beta" after a non-empty start switches the beta
// channel on and ends the client information.
UpgraderCommandLine ParseUpgraderCommandLine(const std::string& text);

// The arguments as the single text the client passes (joined with blanks).
std::string JoinArguments(int argc, const char* const* argv);
