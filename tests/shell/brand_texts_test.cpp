/*
 * Checks the texts and addresses built from the machine's settings, the fixed feature switches and
 * the rule for playing sounds. The brand tests keep their stores in temporary folders, so a
 * deployment set up in one does not reach the other. The sound test works instead on settings and
 * an observer outside the test, and resets both at its end.
 */
#include "shell/brand_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/sound.h"
#include "shell/settings.h"
#include "shell/sound_option.h"
#include "shell_fixture.h"

namespace {

using shelltest::TempDir;

bool EndsWith(const std::string& s, const std::string& tail)
{
    // The size check comes first: with a tail longer than s the subtraction would wrap around and
    // compare() would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(BrandTexts, BuiltInTextsAndPaths)
{
    TempDir dir;
    platform::ConfigStore machine(dir / "machine.conf", true);
    const BrandTexts b = MakeBrandTexts(machine);
    EXPECT_EQ(ToStd(b.productName), "FerrowPoker");
    EXPECT_EQ(ToStd(b.skinId), "03537");
    EXPECT_EQ(ToStd(b.skinCode), "ZKT");
    EXPECT_EQ(ToStd(b.registryKey), "SOFTWARE\\FerrowPoker");
    EXPECT_TRUE(EndsWith(ToStd(b.houseRulesPage), "/games_house_rules.html"));
    EXPECT_TRUE(EndsWith(ToStd(b.passwordReminderPage), "/password.php?"));
    EXPECT_TRUE(EndsWith(ToStd(b.cashierPage), "/poker/action.php?token="));
    EXPECT_EQ(ToStd(b.cashierPage).rfind("https://", 0), 0u) << "a secure page";
    EXPECT_EQ(ToStd(b.homePage).find('/', 8), std::string::npos) << "the site itself, no path";
    EXPECT_TRUE(b.supportPhone2.empty());
    EXPECT_TRUE(b.cookieAddress.empty());
    EXPECT_NE(ToStd(b.realMoneyErrorText).find(ToStd(b.supportPhone)), std::string::npos);

    TString cashier;
    cashier.Format("%s%s&SkinID=%s", b.cashierPage.c_str(), "T0K", b.skinId.c_str());
    EXPECT_TRUE(EndsWith(ToStd(cashier), "&SkinID=03537"));
}

TEST(BrandTexts, DeploymentSetsHostsAndRefusesUnsafeValues)
{
    TempDir dir;
    auto machine = shelltest::MakeMachineHive(dir / "machine.conf", kDeploymentKey,
                                              {{"WebSite", "https://room.test/"},
                                               {"SupportSite", "ftp://wrong.test"},
                                               {"StatusHost", "status.test:8080"},
                                               {"UpgradeFtpHost", "upgrade.test\r\nUSER x"},
                                               {"GameServer", "127.0.0.1:4443"},
                                               {"SupportPhone", "0800 12 34"}});
    const BrandTexts b = MakeBrandTexts(*machine);
    EXPECT_EQ(ToStd(b.homePage), "https://room.test");
    EXPECT_EQ(ToStd(b.whatsNewPage), "https://room.test/whatsnew.html");
    EXPECT_EQ(ToStd(b.welcomePage), "https://room.test/clientwelcome.html");
    EXPECT_EQ(ToStd(b.statusHost), "status.test:8080");
    EXPECT_EQ(ToStd(b.gameServer), "127.0.0.1:4443");
    EXPECT_EQ(ToStd(b.supportPhone), "0800 12 34");

    // A store without values gives the built-in texts, so the comparisons show that a refused
    // value falls back to them.
    platform::ConfigStore none(dir / "none.conf", true);
    const BrandTexts built = MakeBrandTexts(none);
    EXPECT_EQ(ToStd(b.suggestionPage), ToStd(built.suggestionPage)) << "not an http address";
    EXPECT_EQ(ToStd(b.upgradeFtpHost), ToStd(built.upgradeFtpHost)) << "a line break never reaches a server";
}

TEST(FeatureOptions, FixedValues)
{
    const CFeatureOptions& o = FeatureOptions();
    const int32_t expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 8, 1, 0, 1, 1, 1, 1, 0, 1};
    // Fields are numbered from 1 and the array from 0, so field 10 is compared with expected[9],
    // the 8. The array holds 18 values; a larger kCount would read past its end.
    for (int n = 1; n <= CFeatureOptions::kCount; ++n)
        EXPECT_EQ(o.Field(n), expected[n - 1]) << n;
    EXPECT_EQ(o.Field(0), 0);
    EXPECT_EQ(o.Field(19), 0);
}

TEST(SoundOption, PlaysByTheSwitchAndTheOwnTurnRule)
{
    std::vector<std::string> played;
    ui::SetSoundObserver([&](const std::string& path) { played.push_back(path); });
    // With onlyMyTurn set, ownTurn alone decides, even with the switch at 0; without it, a switch
    // other than 0 plays whoever's turn it is.
    const struct {
        int32_t soundSwitch;
        bool onlyMyTurn;
        bool ownTurn;
        bool plays;
    } cases[] = {{1, false, false, true}, {1, false, true, true}, {0, false, true, false}, {1, true, false, false},
                 {1, true, true, true},   {0, true, true, true},  {2, false, false, true}, {0, true, false, false}};
    for (const auto& c : cases) {
        played.clear();
        SetSoundSwitch(c.soundSwitch);
        SetSettingBool("OnlyMyTurnSound", c.onlyMyTurn);
        PlayGameSound("sounds\\your_turn.wav", c.ownTurn);
        EXPECT_EQ(played.size(), c.plays ? 1u : 0u) << c.soundSwitch << " " << c.onlyMyTurn << " " << c.ownTurn;
    }
    ui::SetSoundObserver({});

    // Loading keeps the stored 0 and 2, turns 7 and -1 into 1, and writes the result back to the
    // setting.
    for (const auto& [stored, result] : {std::pair{"0", 0}, {"2", 2}, {"7", 1}, {"-1", 1}}) {
        SetSettingString("EnableSounds", stored);
        LoadSoundOption();
        EXPECT_EQ(GetSoundSwitch(), result) << stored;
        EXPECT_EQ(GetSettingInt("EnableSounds"), result);
    }
    ResetSettingsForTesting();
}

} // namespace
