#pragma once
// Where the upgrade comes from: the FTP server, log-in and root directory, shared in form
// with the client's upgrade check.
#include <string>

namespace platform {
class ConfigStore;
}

// The machine-hive key whose values override the built-in settings for the beta channel (the
// client's upgrade check reads the same one).
inline constexpr const char* kUpgradeBetaKey = "SOFTWARE\\QuenbyZevozoPokerBeta";
// The deployment's hosts (the client reads the same key); "UpgradeFtpHost" names the server.
inline constexpr const char* kUpgradeDeploymentKey = "SOFTWARE\\FerrowPoker\\Deployment";

struct UpgradeFtpSettings {
    std::string server; // "host" or "host:port"; port 21 when none is given
    std::string userName;
    std::string password;
    std::string rootDir;

    // The built-in values; the server is the deployment's "UpgradeFtpHost" when set.
    void SetDefaults(platform::ConfigStore& machine);
    // The defaults, then "FtpServer", "FtpUserName", "FtpPassword" and "FtpRootDir" of the
    // beta key where present. False when the key cannot be opened.
    bool LoadFromRegistry(platform::ConfigStore& machine);
};
