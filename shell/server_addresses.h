#pragma once
// The addresses the two connections try, "host:port" each: the command line's overrides,
// else the user's settings key, else the build's defaults; and the game connection's SSL
// switch. Any thread.
#include <vector>

#include "framework/tstring.h"

namespace platform {
class ConfigStore;
}

// Empty: no override.
void SetGameServerOverride(const TString& address);
void SetListServerOverride(const TString& address);

// On unless the command line, the settings ("ssl" = "no") or a "nossl" address turn it off.
bool GameServerSsl();
void SetGameServerSsl(bool on);

// A command-line address loses a "nossl" tail (which turns SSL off) and surrounding blanks,
// and is the only address; otherwise the value "ServerAddress", else the built-in server.
// Marks the settings key as the current format when it was older.
void GetServerAddressList(std::vector<TString>& list);
void GetServerAddressList(std::vector<TString>& list, platform::ConfigStore& user);
// The command-line address as given, else "ListServerAddress"; the built-in list server is
// added while fewer than two addresses are listed.
void GetListServerAddressList(std::vector<TString>& list);
void GetListServerAddressList(std::vector<TString>& list, platform::ConfigStore& user);
