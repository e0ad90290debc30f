/*
 * Fills the upgrade server settings in two layers, built-in values first and then whatever the
 * beta key in the machine hive provides. The overloads without a server name take the host from
 * the brand texts; the others let the caller supply the host and the store.
 */
#include "shell/upgrade_ftp_settings.h"

#include <string>

#include "platform/sys/config_store.h"
#include "shell/brand_texts.h"

void UpgradeFtpSettings::SetDefaults()
{
    SetDefaults(Brand().upgradeFtpHost);
}

void UpgradeFtpSettings::SetDefaults(const TString& defaultServer)
{
    server = defaultServer;
    userName = "tu";
    password = "zu7mek";
    rootDir = "upgrade/skin-";
}

bool UpgradeFtpSettings::LoadFromRegistry()
{
    return LoadFromRegistry(platform::ConfigStore::ForHive(platform::Hive::Machine), Brand().upgradeFtpHost);
}

bool UpgradeFtpSettings::LoadFromRegistry(platform::ConfigStore& machine, const TString& defaultServer)
{
    // Must come before any return: when the key does not open, the caller still gets a complete
    // set of values.
    SetDefaults(defaultServer);
    platform::ConfigKey key;
    if (key.Open(machine, kBetaFtpKey, false) != 0)
        return false;
    bool any = false;
    // A value that cannot be read leaves its default in place. One that is read replaces it even
    // when empty, and counts towards the result.
    const auto read = [&](const char* name, TString& field) {
        std::string value;
        if (key.QueryValue(name, value) != 0)
            return;
        field = TString(value);
        any = true;
    };
    read("FtpServer", server);
    read("FtpUserName", userName);
    read("FtpPassword", password);
    read("FtpRootDir", rootDir);
    key.Close();
    return any;
}
