/*
 * Builds the address lists for the game and list connections from the overrides, the user's
 * settings key and the built-in servers, in that order of preference. The overrides share one
 * mutex and the SSL switch is an atomic, so setters and readers may run on different threads.
 * Reading the game list can itself change state: it may mark the settings format as current, and a
 * "nossl" override switches SSL off, which GameServerSsl shows only after that call.
 */
#include "shell/server_addresses.h"

#include <atomic>
#include <mutex>
#include <string>

#include "framework/dict.h"
#include "platform/sys/config_store.h"
#include "shell/brand_texts.h"
#include "shell/settings.h"

namespace {

std::mutex g_overrideMutex;
TString g_gameOverride;
TString g_listOverride;
std::atomic<bool> g_gameSsl{true};

constexpr const char* kWhitespace = " \t\r\n";

TString Override(const TString& which)
{
    // The parameter refers to one of the globals, so it is copied only once the lock is held.
    std::lock_guard lock(g_overrideMutex);
    return which;
}

// The value of the user's settings key, empty when the key or the value is missing.
TString UserValue(platform::ConfigStore& user, const char* name)
{
    platform::ConfigKey key;
    std::string value;
    if (key.Open(user, kSettingsKey, false) != 0 || key.QueryValue(name, value) != 0)
        return TString();
    return TString(value);
}

TString Trim(const TString& text)
{
    const uint32_t first = text.FindFirstNotOf(kWhitespace);
    if (first == TString::npos)
        return TString();
    const uint32_t last = text.FindLastNotOf(kWhitespace);
    return text.Substr(first, last - first + 1);
}

} // namespace

void SetGameServerOverride(const TString& address)
{
    std::lock_guard lock(g_overrideMutex);
    g_gameOverride = address;
}

void SetListServerOverride(const TString& address)
{
    std::lock_guard lock(g_overrideMutex);
    g_listOverride = address;
}

bool GameServerSsl()
{
    return g_gameSsl.load();
}
void SetGameServerSsl(bool on)
{
    g_gameSsl.store(on);
}

void GetServerAddressList(std::vector<TString>& list)
{
    GetServerAddressList(list, platform::ConfigStore::ForHive(platform::Hive::User));
}

void GetServerAddressList(std::vector<TString>& list, platform::ConfigStore& user)
{
    list.clear();
    TString address = Override(g_gameOverride);
    if (!address.empty()) {
        // With "host:1 nossl" cut is 7, leaving "host:1 " for Trim. An override of just "nossl"
        // becomes empty and falls through to the settings key, with SSL already off.
        const uint32_t cut = address.Find("nossl", 0, 5);
        if (cut != TString::npos) {
            address = address.Substr(0, cut);
            SetGameServerSsl(false);
        }
        address = Trim(address);
    }
    if (address.empty())
        address = UserValue(user, "ServerAddress");
    if (address.empty())
        address = Brand().gameServer;
    list.push_back(address);

    if (LoadedSettingsFormat() < kSettingsFormat) {
        CDict version;
        version.Set("stngsver", TString::FromInt(kSettingsFormat));
        WriteRegistryValue(version, user);
    }
}

void GetListServerAddressList(std::vector<TString>& list)
{
    GetListServerAddressList(list, platform::ConfigStore::ForHive(platform::Hive::User));
}

void GetListServerAddressList(std::vector<TString>& list, platform::ConfigStore& user)
{
    list.clear();
    TString address = Override(g_listOverride);
    if (address.empty())
        address = UserValue(user, "ListServerAddress");
    if (!address.empty())
        list.push_back(address);
    // At most one address is listed by now, so the built-in server is always appended, after the
    // preferred one or alone.
    if (list.size() < 2)
        list.push_back(Brand().listServer);
}
