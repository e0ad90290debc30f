/*
 * Turns a stored profile into the values the page shows, and shown values into a save message. One
 * static table drives both ways, so a field's place in it decides which item fills it and which
 * key it is sent under. A load replaces the saved copy at once, while a save only parks its values
 * in m_sent until OnSaveResult promotes them on a good answer. IsModified compares against the
 * saved copy alone.
 */
#include "community/core/profile_model.h"

#include <algorithm>

#include "protocol/message.h"

namespace {

// Row n is filled from ITEMn, so BOOK takes ITEM1; moving a row would put stored texts in the
// wrong field.
constexpr std::array<CLobbyProfileField, kProfileFieldCount> kFields = {{
    {"Location :", "LOCATION", {75, 209, 225, 225}, {74, 223, 225, 240}, false},
    {"Favourite book :", "BOOK", {75, 253, 225, 269}, {74, 267, 225, 284}, false},
    {"Favourite movie :", "MOVIE", {75, 297, 225, 313}, {74, 311, 225, 328}, false},
    {"Favourite Quote :", "QUOTE", {304, 209, 485, 225}, {303, 223, 485, 257}, true},
    {"Hobbies :", "HOBBY", {304, 270, 485, 286}, {303, 284, 485, 318}, true},
    {"Latest news :", "NEWS", {304, 330, 485, 346}, {303, 344, 485, 378}, true},
    {"Web Links :", "WEBSITE", {304, 391, 485, 407}, {303, 405, 485, 439}, true},
    {"Brag about your kids :", "KIDS", {555, 209, 736, 225}, {554, 223, 736, 274}, true},
    {"Brag about your pets :", "PETS", {555, 287, 736, 303}, {554, 301, 736, 352}, true},
    {"Poker story :", "POKER", {555, 365, 736, 381}, {554, 379, 736, 439}, true},
}};

std::string Item(const CQZMessage& items, size_t n)
{
    TString value;
    items.Get(TString(("ITEM" + std::to_string(n)).c_str()), value);
    return ToStd(value);
}

} // namespace

const std::array<CLobbyProfileField, kProfileFieldCount>& GetProfileFields()
{
    return kFields;
}

ProfileValues ProfileModel::LoadItems(const CQZMessage& items)
{
    ProfileValues values;
    for (size_t i = 0; i < kProfileFieldCount; ++i) {
        // The edits hold no more than this; a longer stored text would otherwise always read
        // as modified.
        std::string text = Item(items, i);
        if (text.size() > kProfileMaxChars)
            text.resize(kProfileMaxChars);
        values.fields[i] = std::move(text);
    }
    // Items 10 and 11 follow the ten fields. A gender that is not exactly one of the two constants
    // becomes "", for not specified.
    const std::string gender = Item(items, 10);
    values.gender = gender == kProfileMale || gender == kProfileFemale ? gender : std::string();
    // An age the list does not hold cannot be selected: the first entry shows, as for none.
    const std::string age = Item(items, 11);
    const bool known = std::find(kProfileAges.begin(), kProfileAges.end(), age) != kProfileAges.end();
    values.age = known ? age : kProfileAges[0];
    // The baseline is the adjusted values, not the raw items, so a page just filled does not read
    // as modified. Clearing m_waiting makes a later answer to an earlier save leave this baseline
    // alone.
    m_saved = values;
    m_waiting = false;
    return values;
}

std::unique_ptr<CQZMessage> ProfileModel::SaveProfile(const ProfileValues& shown)
{
    auto message = std::make_unique<CQZMessage>(kProfileSaveType);
    for (size_t i = 0; i < kProfileFieldCount; ++i)
        message->Set(kFields[i].key, TString(std::string_view(shown.fields[i])));
    message->Set("AGE", TString(std::string_view(shown.age)));
    message->Set("GENDER", TString(std::string_view(shown.gender)));
    // m_saved stays as it was, so edited values still read as modified until a good answer.
    m_sent = shown;
    m_waiting = true;
    return message;
}

void ProfileModel::OnSaveResult(bool ok)
{
    if (ok && m_waiting)
        m_saved = m_sent;
    m_waiting = false;
}
