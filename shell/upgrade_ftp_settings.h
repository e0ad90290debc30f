#pragma once
// Where the upgrade check finds the server's digest: FTP server ("host" or "host:port", port
// 21 by default), log-in and root directory. The beta channel's values in the machine hive
// replace the built-in ones field by field.
#include "framework/tstring.h"

namespace platform {
class ConfigStore;
}

inline constexpr const char* kBetaFtpKey = "SOFTWARE\\QuenbyZevozoPokerBeta";

struct UpgradeFtpSettings {
    TString server;
    TString userName;
    TString password;
    TString rootDir;

    // The built-in values, with the deployment's upgrade host (or the one given).
    void SetDefaults();
    void SetDefaults(const TString& defaultServer);
    // The defaults, then "FtpServer", "FtpUserName", "FtpPassword" and "FtpRootDir" of the beta
    // key where present. True when at least one of them was read; false when the key does not
    // open or holds none.
    bool LoadFromRegistry();
    bool LoadFromRegistry(platform::ConfigStore& machine, const TString& defaultServer);
};
