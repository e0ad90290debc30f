// The client's settings as the user's store holds them: every value of the settings table read
// the way the loader reads it (stored passwords decoded), and the server addresses. The input
// is lines "name=value"; a line "!s address" or "!l address" is a command-line override.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/sys/config_store.h"
#include "shell/brand_texts.h"
#include "shell/server_addresses.h"
#include "shell/settings.h"
#include "shell/settings_table.h"

namespace {

// The user's store starts empty on every input; what it saves goes to a folder in memory.
std::string FreshStorePath()
{
    static const std::string path = MakeScratchFolder("fp-settings") + "/user.conf";
    ::unlink(path.c_str());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    platform::ConfigStore user(FreshStorePath(), false);
    platform::ConfigStore machine(FreshStorePath() + ".machine", true);
    TString gameOverride, listOverride;
    for (size_t at = 0; at < input.size();) {
        size_t end = input.find('\n', at);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, 3) == "!s ") {
            gameOverride = TString(std::string(line.substr(3)));
        } else if (line.substr(0, 3) == "!l ") {
            listOverride = TString(std::string(line.substr(3)));
        } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
            user.SetValue(kSettingsKey, std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        }
    }
    ResetSettingsForTesting();
    SetGameServerSsl(true);
    SetGameServerOverride(gameOverride);
    SetListServerOverride(listOverride);
    LoadSettings(user, machine);
    for (const SettingDefinition& row : g_settingTable) {
        const std::string value = GetSettingString(row.name);
        if (row.type == kSettingOption || row.type == kSettingOwnHandler)
            Check(value == "0" || value == "1");
        if (row.type == kSettingCounter)
            Check(GetSettingInt(row.name) >= 0);
        if (row.type == kSettingPassword) {
            // What the store gave back is stored again as it was read.
            const TString password(value);
            const TString stored = EncodeStoredPassword(password);
            Check(stored.empty() || DecodeStoredPassword(stored) == password);
        }
    }
    std::vector<TString> games, lists;
    GetServerAddressList(games, user);
    GetListServerAddressList(lists, user);
    Check(games.size() == 1 && !lists.empty() && lists.size() <= 2);
    if (gameOverride.Find("nossl", 0, 5) != TString::npos)
        Check(!GameServerSsl());
    return 0;
}
