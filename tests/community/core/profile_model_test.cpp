/*
 * Follows a profile from numbered ITEM keys into ProfileModel and back out as a save message with
 * named keys. LoadItems turns the items into values that also become the saved baseline, and
 * IsModified compares the shown values with it. SaveProfile followed by a good OnSaveResult moves
 * that baseline. The messages come from the real line parser, so quoting and missing keys take the
 * same path as in any parsed line.
 */
#include <gtest/gtest.h>

#include "community/core/profile_model.h"
#include "lobby/core/profile_save_result.h"
#include "protocol/message_lines.h"

namespace {

CQZMessage Items(std::string_view fields)
{
    CQZMessage message;
    // The type and an empty quoted word precede the fields. A line that does not parse is reported
    // here with its fields, not later as an odd value.
    EXPECT_TRUE(ParseMessageLine("175 \"\" " + std::string(fields), message)) << fields;
    return message;
}

std::string Field(const CQZMessage& m, const char* key)
{
    TString value;
    // A missing key is a failure of its own, so an empty result can be told from an absent field,
    // which matters for GENDER.
    EXPECT_TRUE(m.Get(key, value)) << key;
    return ToStd(value);
}

// ITEM0 to ITEM9 are the ten text fields in table order, so ITEM3=q is the quote and ITEM9=s is
// saved as POKER. ITEM10 is the gender and ITEM11 the age.
constexpr char kFull[] = "ITEM0=Leeds ITEM1=b ITEM2=m ITEM3=q ITEM4=h ITEM5=n ITEM6=w ITEM7=k ITEM8=p ITEM9=s "
                         "ITEM10=Female ITEM11=40-49";

} // namespace

TEST(ProfileModel, FieldTableKeysAndShapes)
{
    const auto& fields = GetProfileFields();
    EXPECT_STREQ(fields[0].key, "LOCATION");
    EXPECT_STREQ(fields[3].caption, "Favourite Quote :");
    EXPECT_TRUE(fields[3].multiLine);
    EXPECT_FALSE(fields[2].multiLine);
    EXPECT_STREQ(fields[9].key, "POKER");
    EXPECT_EQ(fields[9].edit.bottom, 439);
}

TEST(ProfileModel, LoadItemsFillsFieldsGenderAndAge)
{
    struct Case {
        const char* fields;
        std::string quote, gender, age;
    } cases[] = {
        {kFull, "q", "Female", "40-49"},
        {"ITEM0=x ITEM10=Male ITEM11=60+", "", "Male", "60+"}, // the quote's key missing empties it
        {"ITEM10=male ITEM11=\"\"", "", "", "18-29"}, // not an exact gender; an empty age
        {"ITEM11=99", "", "", "18-29"}, // an age the list lacks
    };
    for (const Case& c : cases) {
        ProfileModel model;
        const ProfileValues v = model.LoadItems(Items(c.fields));
        EXPECT_EQ(v.fields[3], c.quote) << c.fields;
        EXPECT_EQ(v.gender, c.gender) << c.fields;
        EXPECT_EQ(v.age, c.age) << c.fields;
        // The baseline holds the corrected values, not the raw items; otherwise an age of 99 shown
        // as 18-29 would already count as an edit.
        EXPECT_FALSE(model.IsModified(v)) << "leaving after a load asks nothing: " << c.fields;
    }
}

TEST(ProfileModel, OverlongStoredTextIsCutToTheEditLimit)
{
    ProfileModel model;
    const ProfileValues v = model.LoadItems(Items("ITEM0=" + std::string(300, 'a')));
    EXPECT_EQ(v.fields[0].size(), kProfileMaxChars);
    EXPECT_FALSE(model.IsModified(v));
}

TEST(ProfileModel, SaveCarriesEveryKeyAndAnEmptyGenderForNotSpecified)
{
    ProfileModel model;
    ProfileValues shown = model.LoadItems(Items(kFull));
    shown.fields[0] = "York";
    shown.gender = "";
    const auto message = model.SaveProfile(shown);
    EXPECT_EQ(message->Type(), 72);
    EXPECT_EQ(Field(*message, "LOCATION"), "York");
    EXPECT_EQ(Field(*message, "POKER"), "s");
    EXPECT_EQ(Field(*message, "AGE"), "40-49");
    EXPECT_EQ(Field(*message, "GENDER"), "");
    // Ten text fields, the gender and the age: an empty gender is still sent as a key.
    EXPECT_EQ(message->Fields().size(), 12u);
}

TEST(ProfileModel, EditsCountAsSavedOnlyAfterAGoodAnswer)
{
    ProfileModel model;
    ProfileValues shown = model.LoadItems(Items(kFull));
    shown.fields[5] = "new";
    EXPECT_TRUE(model.IsModified(shown));
    // Sending does not move the baseline; that waits for OnSaveResult(true).
    model.SaveProfile(shown);
    EXPECT_TRUE(model.IsModified(shown)) << "no answer yet";
    model.OnSaveResult(false);
    EXPECT_TRUE(model.IsModified(shown)) << "after ERROR leaving still asks";
    model.SaveProfile(shown);
    model.OnSaveResult(true);
    EXPECT_FALSE(model.IsModified(shown));
    shown.age = "60+";
    EXPECT_TRUE(model.IsModified(shown));
    model.OnSaveResult(true); // a stray answer saves nothing that was not sent
    EXPECT_TRUE(model.IsModified(shown));
}

// The lobby's box and the page's saved values read the same answer: only a missing "RESULT"
// or "ERROR" is a failure.
TEST(ProfileModel, OnlyAMissingOrErrorResultIsAFailedSave)
{
    const struct {
        const char* fields;
        bool saved;
    } cases[] = {{"RESULT=OK", true}, {"RESULT=1", true}, {"RESULT=ERROR", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ProfileSaveSucceeded(Items(c.fields)), c.saved) << c.fields;
}
