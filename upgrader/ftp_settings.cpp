/*
 * Fills the FTP settings in layers, each replacing what the one before it set: built-in values,
 * then the deployment's host, then the values of the beta key. LoadFromRegistry runs SetDefaults
 * first, so the fields are filled even when it returns false.
 */
#include "upgrader/ftp_settings.h"

#include "platform/sys/config_store.h"

namespace {

// A reserved example name until a deployment sets its own.
constexpr const char* kDefaultServer = "upgrade.ferrowpoker.example";

// Accepts 1 to 256 ASCII letters, digits, dots, hyphens and colons; the colon lets "host:port"
// through.
bool IsCleanHost(const std::string& host)
{
    if (host.empty() || host.size() > 256)
        return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void UpgradeFtpSettings::SetDefaults(platform::ConfigStore& machine)
{
    server = kDefaultServer;
    userName = "tu";
    password = "zu7mek";
    rootDir = "upgrade/skin-";
    platform::ConfigKey key;
    std::string host;
    // If the key or value is absent, or the host is refused, the built-in server stays.
    if (key.Open(machine, kUpgradeDeploymentKey, false) == 0 && key.QueryValue("UpgradeFtpHost", host) == 0 &&
        IsCleanHost(host))
        server = host;
}

bool UpgradeFtpSettings::LoadFromRegistry(platform::ConfigStore& machine)
{
    SetDefaults(machine);
    platform::ConfigKey key;
    if (key.Open(machine, kUpgradeBetaKey, false) != 0)
        return false;
    std::string value;
    // Each value is taken on its own: a key holding just "FtpRootDir" changes the root and keeps
    // the other three. "FtpServer" wins over the deployment's host.
    if (key.QueryValue("FtpServer", value) == 0)
        server = value;
    if (key.QueryValue("FtpUserName", value) == 0)
        userName = value;
    if (key.QueryValue("FtpPassword", value) == 0)
        password = value;
    if (key.QueryValue("FtpRootDir", value) == 0)
        rootDir = value;
    return true;
}
