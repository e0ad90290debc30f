#pragma once
// The profile page's rules: its ten free-text fields, the gender and age choices, what a
// stored profile (175) fills in, what a save (72) carries, and whether the shown values
// differ from the saved ones. Values count as saved only once the server confirms them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CQZMessage;

struct ProfileRect {
    int left, top, right, bottom;
};

struct CLobbyProfileField {
    const char* caption;
    const char* key;
    ProfileRect label;
    ProfileRect edit;
    bool multiLine;
};

inline constexpr size_t kProfileFieldCount = 10;
inline constexpr size_t kProfileMaxChars = 255;
inline constexpr int32_t kProfileRequestType = 71;
inline constexpr int32_t kProfileSaveType = 72;

// The ten fields in page order.
const std::array<CLobbyProfileField, kProfileFieldCount>& GetProfileFields();
// The age list's entries; the second is selected when the page is made.
inline constexpr std::array<const char*, 5> kProfileAges = {"18-29", "30-39", "40-49", "50-59", "60+"};
inline constexpr char kProfileMale[] = "Male";
inline constexpr char kProfileFemale[] = "Female";

// What the page shows: the fields' texts, the age and the gender ("" for not specified).
struct ProfileValues {
    std::array<std::string, kProfileFieldCount> fields;
    std::string age = kProfileAges[1];
    std::string gender;
    bool operator==(const ProfileValues&) const = default;
};

class ProfileModel {
public:
    // A stored profile: the values to show, which become the saved ones.
    ProfileValues LoadItems(const CQZMessage& items);
    // The save message for what is shown; those values wait for the answer.
    std::unique_ptr<CQZMessage> SaveProfile(const ProfileValues& shown);
    // The server's answer to the save: only a good one makes the sent values the saved ones.
    void OnSaveResult(bool ok);
    bool IsModified(const ProfileValues& shown) const { return !(shown == m_saved); }
    const ProfileValues& Saved() const { return m_saved; }

private:
    ProfileValues m_saved;
    ProfileValues m_sent;
    bool m_waiting = false;
};
