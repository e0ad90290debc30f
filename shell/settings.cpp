/*
 * Keeps named text values in one map behind a shared mutex and moves them to and from a config
 * key. The typed setters turn their value into text and end in the string_view overload; the typed
 * getters parse the text anew on each read. Loading fills a separate map first and merges it under
 * the exclusive lock, so the lock is not held while the key is read. Saving copies the table's
 * rows under the shared lock, then encodes and writes them without it. In memory the password
 * stays plain; SaveSettings and LoadSettings convert it on the way.
 */
#include "shell/settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "framework/dict.h"
#include "framework/token_coder.h"
#include "platform/sys/config_store.h"
#include "platform/sys/last_error.h"
#include "shell/brand_texts.h"
#include "shell/server_addresses.h"
#include "shell/settings_table.h"
#include "shell/system_resources.h"

namespace {

struct SettingsStore {
    // Locked, though only the GUI thread writes: the connection threads read while it writes.
    std::shared_mutex mutex;
    // The transparent comparator lets find() take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> values;
    int32_t loadedFormat = 0;
};

SettingsStore& Store()
{
    static SettingsStore store;
    return store;
}

// Returns a copy made while the lock is held: a reference into the map could change under the
// reader as soon as a writer came in.
std::string Lookup(const char* name)
{
    if (!name)
        return {};
    SettingsStore& s = Store();
    std::shared_lock lock(s.mutex);
    const auto it = s.values.find(std::string_view(name));
    return it == s.values.end() ? std::string() : it->second;
}

// atoi's reading: blanks, a sign, digits; saturated instead of overflowing.
int32_t ToInt(const std::string& text)
{
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits these two tests do the clamping, so "99999999999" gives 2147483647;
    // where it has 32, strtol has already stopped at the limit.
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return int32_t(v);
}

// Any failure to open the user's key, not just its absence, leads on to the machine's key. 0 means
// a key is open; otherwise the code is that of the second try.
uint32_t OpenForLoad(platform::ConfigKey& key, platform::ConfigStore& user, platform::ConfigStore& machine)
{
    if (key.Open(user, kSettingsKey, true) == 0)
        return 0;
    return key.Open(machine, kSettingsKey, false);
}

} // namespace

// The other setters end here. A name needs no row in the table, but SaveSettings walks the table,
// so a name without a row lives in memory only.
void SetSettingString(const char* name, std::string_view text)
{
    if (!name)
        return;
    SettingsStore& s = Store();
    std::unique_lock lock(s.mutex);
    s.values.insert_or_assign(std::string(name), std::string(text));
}

void SetSettingString(const char* name, const TString& text)
{
    SetSettingString(name, std::string_view(text.c_str(), text.length()));
}

void SetSettingString(const char* name, const char* text)
{
    // A null text is stored as empty, because building a string_view from a null pointer is
    // undefined.
    SetSettingString(name, std::string_view(text ? text : ""));
}

void SetSettingInt(const char* name, int32_t value)
{
    SetSettingString(name, std::to_string(value));
}

void SetSettingBool(const char* name, bool value)
{
    SetSettingString(name, value ? "1" : "0");
}

// Reads and writes under one exclusive lock; with a separate get and set, two callers could both
// read the old value and one change would be lost.
bool ToggleSettingBool(const char* name)
{
    if (!name)
        return false;
    SettingsStore& s = Store();
    std::unique_lock lock(s.mutex);
    // A missing name is created here as empty text, which reads as 0, so its first toggle gives
    // true. "2" turns into "0" and "-1" into "1".
    std::string& value = s.values[name];
    const bool on = !(ToInt(value) >= 1);
    value = on ? "1" : "0";
    return on;
}

std::string GetSettingString(const char* name)
{
    return Lookup(name);
}

TString GetSettingTString(const char* name)
{
    return TString(Lookup(name));
}

int32_t GetSettingInt(const char* name)
{
    return ToInt(Lookup(name));
}

bool GetSettingBool(const char* name)
{
    return GetSettingInt(name) >= 1;
}

void LoadSettings()
{
    LoadSettings(platform::ConfigStore::ForHive(platform::Hive::User),
                 platform::ConfigStore::ForHive(platform::Hive::Machine));
}

void LoadSettings(platform::ConfigStore& user, platform::ConfigStore& machine)
{
    std::map<std::string, std::string, std::less<>> loaded;
    for (const SettingDefinition& row : g_settingTable) {
        // The range covers types 1 to 5. The password row (6) gets no default entry, so without a
        // stored password the merge below leaves the one in memory as it is.
        if (row.type >= kSettingOption && row.type <= kSettingPage)
            loaded[row.name] = row.defaultText;
    }
    // Low disk space turns automatic archiving on by default (failure to measure counts as low).
    loaded["ArchiveHandHistory"] = GetSystemResourceInfo() < 16 ? "1" : "0";
    // Must follow the table loop, whose default it replaces. A "Cashier" value in the key replaces
    // it in turn further down.
    loaded["Cashier"] = ToStd(Brand().cashierPage);

    int32_t format = 0;
    platform::ConfigKey key;
    if (OpenForLoad(key, user, machine) == 0) {
        std::string value;
        if (key.QueryValue("stngsver", value) == 0) {
            // A "stngsver" of "1", or text without a number, drops the stored server address; "2"
            // and "3" keep it. A key without the value never gets here, so its address stays and
            // the format remains 0.
            format = ToInt(value);
            if (format != kSettingsFormat && format < 2)
                key.DeleteValue("ServerAddress");
        }
        for (const SettingDefinition& row : g_settingTable) {
            if (row.type == kSettingSeparator || row.type == kSettingPage)
                continue;
            if (key.QueryValue(row.name, value) != 0)
                continue;
            switch (row.type) {
            case kSettingOption:
            // Any non-zero number counts as on and is normalised to "1". So "-1" loads as true,
            // though GetSettingBool would read the raw text as false.
            case kSettingOwnHandler: loaded[row.name] = ToInt(value) != 0 ? "1" : "0"; break;
            case kSettingCounter: {
                // A stored "4" becomes "5" and "-3" becomes "0"; with no stored value the default
                // stays. The new count is in memory only until SaveSettings writes it.
                const int32_t count = ToInt(value);
                // Held at the largest count rather than wrapping round to a negative one.
                loaded[row.name] = std::to_string(count < 0 ? 0 : count == INT32_MAX ? count : count + 1);
                break;
            }
            case kSettingValue: loaded[row.name] = value; break;
            case kSettingPassword:
                if (!value.empty())
                    loaded[row.name] = ToStd(DecodeStoredPassword(TString(value)));
                break;
            }
        }
        const auto read = [&](const char* name) {
            std::string v;
            key.QueryValue(name, v);
            return v;
        };
        // Each flag has its own spelling, and the comparisons are exact. "forceupgrade" is on for
        // any non-empty text, even "0"; "networkcheck" is "1" when the text is "no"; "YES" leaves
        // "playermisc" at "0". If no key could be opened, none of the four is set.
        loaded["forceupgrade"] = read("forceupgrade").empty() ? "0" : "1";
        loaded["playermisc"] = read("playermisc") == "yes" ? "1" : "0";
        loaded["networkcheck"] = read("networkcheck") == "no" ? "1" : "0";
        loaded["networklog"] = read("networklog") == "1" ? "1" : "0";
        for (const char* name : {"Cashier", "RAFLink", "RAFHelp"}) {
            const std::string v = read(name);
            // An empty or missing address must not wipe the brand's cashier page set above.
            if (!v.empty())
                loaded[name] = v;
        }
        // This choice bypasses the map and takes effect during the load; other texts, or none,
        // cause no call.
        if (read("ssl") == "no")
            SetGameServerSsl(false);
        key.Close();
    }

    SettingsStore& s = Store();
    std::unique_lock lock(s.mutex);
    // Merges rather than replaces: names set earlier that the load does not know keep their
    // values.
    for (auto& [name, value] : loaded)
        s.values.insert_or_assign(name, std::move(value));
    s.loadedFormat = format;
}

bool SaveSettings()
{
    return SaveSettings(platform::ConfigStore::ForHive(platform::Hive::User));
}

bool SaveSettings(platform::ConfigStore& user)
{
    platform::ConfigKey key;
    const uint32_t rc = key.Create(user, kSettingsKey);
    if (rc != 0) {
        platform::SetLastError(rc);
        return false;
    }
    // Copy first, so that readers never wait for the disk.
    std::vector<std::pair<const SettingDefinition*, std::string>> rows;
    {
        SettingsStore& s = Store();
        std::shared_lock lock(s.mutex);
        for (const SettingDefinition& row : g_settingTable) {
            if (row.type == kSettingSeparator || row.type == kSettingPage)
                continue;
            const auto it = s.values.find(std::string_view(row.name));
            if (it != s.values.end())
                rows.emplace_back(&row, it->second);
        }
    }
    for (auto& [row, value] : rows) {
        // Works on the copy, so the map keeps the plain password. A password that cannot be
        // encoded comes back empty, and the next line then deletes the stored one.
        if (row->type == kSettingPassword && !value.empty())
            value = ToStd(EncodeStoredPassword(TString(value)));
        // Empty text is stored as absence. A row with a non-empty default gets that default back
        // at the next load: "Ticker Speed" set to "" returns as "1".
        const uint32_t code = value.empty() ? key.DeleteValue(row->name) : key.SetValue(row->name, value);
        // A failed row is recorded as the last error but neither ends the loop nor changes the
        // result, which depends on Flush alone. Code 2 is passed over.
        if (code != 0 && code != 2)
            platform::SetLastError(code);
    }
    const uint32_t flushed = key.Flush();
    key.Close();
    if (flushed != 0)
        platform::SetLastError(flushed);
    return flushed == 0;
}

int32_t LoadedSettingsFormat()
{
    SettingsStore& s = Store();
    std::shared_lock lock(s.mutex);
    return s.loadedFormat;
}

bool WriteRegistryValue(const CDict& values)
{
    return WriteRegistryValue(values, platform::ConfigStore::ForHive(platform::Hive::User));
}

// Writes to the key directly: the map is not updated, so the getters keep their old answers until
// a load. Values go out as given, without the password encoding, and a failure on a single pair
// does not show in the result.
bool WriteRegistryValue(const CDict& values, platform::ConfigStore& user)
{
    platform::ConfigKey key;
    if (key.Create(user, kSettingsKey) != 0)
        return false;
    for (const auto& [name, value] : values) {
        const std::string n = ToStd(name);
        if (value.empty())
            key.DeleteValue(n);
        else
            key.SetValue(n, ToStd(value));
    }
    return key.Flush() == 0;
}

TString EncodeStoredPassword(const TString& password)
{
    TString out;
    const uint32_t length = password.length();
    // "abcde" becomes two words, 0x61626364 and 0x00000065. A short last group sits in the low
    // bytes, leaving zeros above it that decoding drops.
    for (uint32_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (uint32_t j = i; j < i + 4 && j < length; ++j) {
            const uint8_t byte = uint8_t(password[j]);
            if (byte == 0)
                return TString(); // decoding skips zero bytes: it would come back shorter
            word = (word << 8) | byte;
        }
        TString token;
        if (!TokenCoder::Encode(word, token))
            return TString();
        out.Append(token);
    }
    return out;
}

TString DecodeStoredPassword(const TString& stored)
{
    const uint32_t length = stored.length();
    if (length % TokenCoder::kTokenLength != 0)
        return TString();
    TString out;
    for (uint32_t i = 0; i < length; i += TokenCoder::kTokenLength) {
        uint32_t word = 0;
        // One bad token discards the whole text, so a caller never gets part of a password.
        if (!TokenCoder::Decode(stored.Substr(i, TokenCoder::kTokenLength), word))
            return TString();
        // Highest byte first, as it was packed. From 0x00000065 the three zero bytes are skipped
        // and "e" remains.
        for (int shift = 24; shift >= 0; shift -= 8) {
            const char c = char((word >> shift) & 0xFF);
            if (c != 0)
                out.Append(&c, 1);
        }
    }
    return out;
}

void ResetSettingsForTesting()
{
    // The machine id lives in the user hive, which would stay on the last test's folder.
    platform::ConfigStore::ForgetHivesForTesting();
    SettingsStore& s = Store();
    std::unique_lock lock(s.mutex);
    s.values.clear();
    s.loadedFormat = 0;
}
