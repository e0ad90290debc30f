// The community tools' readers of outside text over one message: a stored profile (175) and a
// save's answer (174), a manager chat line (168), and the ignore list as the settings store
// holds it (its "BanList" value taken from the message's "BL").
#include <cstdint>
#include <optional>
#include <string>

#include "community/core/ignore_list.h"
#include "community/core/manager_chat_text.h"
#include "community/core/profile_model.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/message_input.h"
#include "lobby/core/profile_save_result.h"
#include "platform/sys/config_store.h"
#include "platform/sys/system_time.h"
#include "protocol/message_field.h"

namespace {

// The user's store starts empty on every input; what it saves goes to a folder in memory.
std::string FreshStorePath()
{
    static const std::string path = MakeScratchFolder("fp-community") + "/user.conf";
    ::unlink(path.c_str());
    return path;
}
constexpr const char* kKey = "SOFTWARE\\Fuzz";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CQZMessage message = MessageFromFuzz(data, size, 175);

    ProfileModel profile;
    const ProfileValues values = profile.LoadItems(message);
    for (const std::string& field : values.fields)
        Check(field.size() <= kProfileMaxChars);
    Check(values.gender.empty() || values.gender == kProfileMale || values.gender == kProfileFemale);
    Check(!profile.IsModified(values));
    // Saving what was loaded changes nothing, whatever the server answers.
    Check(profile.SaveProfile(values) != nullptr);
    profile.OnSaveResult(ProfileSaveSucceeded(message));
    Check(!profile.IsModified(values));

    const ManagerChatEntry entry = MakeManagerChatEntry(FindField(message, "AN"), FindField(message, "M"), "Demo",
                                                        platform::SystemTime{2026, 1, 1, 5, 13, 4, 9, 0});
    Check(entry.kind == ManagerChatEntry::Kind::kNothing || entry.text.size() >= 2);

    platform::ConfigStore user(FreshStorePath(), false);
    platform::ConfigStore machine(FreshStorePath() + ".machine", true);
    if (const auto stored = FindField(message, "BL"))
        user.SetValue(kKey, IgnoreList::kValueName, *stored);
    IgnoreList ignored(user, machine, kKey);
    ignored.Load();
    for (const std::string& name : ignored.GetIgnoredNames()) {
        Check(!name.empty() && name.find(',') == std::string::npos);
        Check(ignored.IsPlayerIgnored(name) && ignored.IsPlayerIgnored(LowerAscii(name)));
    }
    if (const auto name = FindField(message, "N")) {
        const IgnoreList::AddResult added = ignored.AddPlayer(*name);
        if (added == IgnoreList::AddResult::kAdded)
            Check(ignored.IsPlayerIgnored(*name));
        ignored.RemovePlayer(*name);
    }
    return 0;
}
