/*
 * Tests the skin's colours, the ini reader and the shared fonts. The colours are static state
 * changed by config.ini, so the fixture restores the defaults around each test. It also catches
 * message boxes through a hook, which lets a test read the errors reported for bad values.
 */
#include "gfx/skin_colors.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <vector>

#include "gfx/ini_file.h"
#include "gfx/shared_fonts.h"
#include "gfx_fixture.h"
#include "platform/ui/message_box.h"

namespace {

class SkinColorsTest : public testing::Test {
protected:
    std::vector<ui::MessageBoxRequest> boxes;
    void SetUp() override
    {
        SkinColors::ResetDefaults();
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            boxes.push_back(r);
            return ui::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it must be gone before the fixture is.
        ui::SetMessageBoxHook({});
        SkinColors::ResetDefaults();
    }
};

TEST_F(SkinColorsTest, ConfigIniSetsColoursAndReportsBadValues)
{
    gfxtest::ProgramFolder folder;
    folder.WriteText("config.ini", "; skin\r\n[OTHER]\r\nLBY_Ticker_Alert=#000000\r\n"
                                   "[text_color]\r\n"
                                   "LBY_Ticker_Alert=#FF0000\r\n"
                                   "TBL_Bet_Label=FF0000\r\n"
                                   "PL_Names = #ffffc8 \r\n"
                                   "pl_names=#000000\r\n"
                                   "PN_Header=#GGFFAD\r\n"
                                   "DLG_Login=\r\n"
                                   "Unknown_Key=#123456\r\n"
                                   "TBL_Hand_ID=#010203\r\nTBL_Hand_ID=#FFFFFF\r\n");
    SkinColors::LoadConfigIni();
    // #RRGGBB is stored with its bytes the other way round: #FF0000 becomes 0x0000FF.
    EXPECT_EQ(SkinColors::Get(kSkinLbyTickerAlert), 0x0000FFu); // red in the lowest byte
    // The value lacks its #, so the default stays and an error box names the line.
    EXPECT_EQ(SkinColors::Get(kSkinTblBetLabel), SkinRgb(0xFFB294));
    EXPECT_EQ(SkinColors::Get(kSkinPlNames), SkinRgb(0xFFFFC8)); // pl_names is another key
    // GG is no hex pair and counts as 0, without an error; FF and AD are still used.
    EXPECT_EQ(SkinColors::Get(kSkinPnHeader), ui::Rgb(0x00, 0xFF, 0xAD));
    EXPECT_EQ(SkinColors::Get(kSkinDlgLogin), SkinRgb(0xFFFFAD));
    // Of two lines with the same key, the first one wins.
    EXPECT_EQ(SkinColors::Get(kSkinTblHandId), ui::Rgb(1, 2, 3));
    // Only the missing # and the empty value are reported; the unknown key passes silently.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Error : TBL_Bet_Label=FF0000");
    EXPECT_EQ(boxes[0].caption, "config.ini");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[1].text, "Error : DLG_Login=");
}

TEST_F(SkinColorsTest, AMissingFileChangesNothingAndShowsNothing)
{
    gfxtest::ProgramFolder folder;
    SkinColors::LoadConfigIni();
    EXPECT_TRUE(boxes.empty());
    for (int i = 0; i < kSkinColorCount; ++i) {
        EXPECT_EQ(SkinColors::Get(SkinColorId(i)), kSkinColorKeys[i].defaultColor);
    }
}

TEST_F(SkinColorsTest, HexPairsFollowTheirDigitRules)
{
    struct Case {
        char a, b;
        int value;
    };
    // A bad digit counts as 0 and the other is kept: "G7" is 7, and "3x" is 3 * 16 = 48.
    for (const Case& c : {Case{'F', 'F', 255}, Case{'a', '0', 160}, Case{'G', 'G', 0}, Case{'G', '7', 7},
                          Case{'3', 'x', 48}, Case{'0', '0', 0}}) {
        EXPECT_EQ(SkinColors::ParseHexByte(c.a, c.b), c.value) << c.a << c.b;
    }
    // An unknown key gives 1, while a known key with a bad value, here five digits, gives 0.
    EXPECT_EQ(SkinColors::ApplyKey("Not_A_Key", "#123456"), 1);
    EXPECT_EQ(SkinColors::ApplyKey("PL_Names", "#12345"), 0);
}

TEST(IniFile, ParsesSectionsKeysAndValuesLikeAProfileReader)
{
    IniFile ini;
    ini.Parse("orphan=1\n[A]\n ; note\nk = \"quoted value\" \nbad line\n=novalue\n[B\n[ a ]\nK=second\nlong=" +
              std::string(2000, 'x') + "\n");
    ASSERT_EQ(ini.Sections().size(), 1u); // "[ a ]" is section A again; "[B" is no header
    // Section and key ignore case, the quotes are taken off, and the first k hides the later K.
    EXPECT_EQ(ini.Value("a", "K", "ERROR"), "quoted value");
    EXPECT_EQ(ini.Value("A", "missing", "ERROR"), "ERROR");
    EXPECT_EQ(ini.Value("A", "long", "").size(), IniFile::kMaxValue);
    // k, K and long. A repeated key keeps its entry, while lines without a key or an equals sign
    // are dropped.
    EXPECT_EQ(ini.Sections()[0].entries.size(), 3u);
}

TEST(SharedFonts, ElevenFontsAreMadeOnceAndDestroyed)
{
    ASSERT_TRUE(SharedFonts::Create());
    const ui::Font* first = SharedFonts::Get(1);
    ASSERT_NE(first, nullptr);
    // A second Create succeeds but keeps the existing fonts, so pointers already handed out stay
    // valid.
    EXPECT_TRUE(SharedFonts::Create());
    EXPECT_EQ(SharedFonts::Get(1), first);
    // Fonts are numbered 1 to 11; a number on either side gives null.
    EXPECT_EQ(SharedFonts::Get(12), nullptr);
    EXPECT_EQ(SharedFonts::Get(0), nullptr);
    EXPECT_EQ(SharedFonts::Get(3)->Spec().height, 13);
    EXPECT_TRUE(SharedFonts::Get(3)->QtFont().italic());
    EXPECT_TRUE(SharedFonts::Get(3)->QtFont().underline());
    EXPECT_EQ(SharedFonts::Get(7)->QtFont().weight(), QFont::Black);
    // QFontInfo tells the family really in use, not merely the one asked for.
    EXPECT_EQ(QFontInfo(SharedFonts::Get(8)->QtFont()).family(), QString("DejaVu Sans"));
    EXPECT_LE(QFontMetrics(SharedFonts::Get(6)->QtFont()).height(), 20);
    SharedFonts::Destroy();
    EXPECT_EQ(SharedFonts::Get(1), nullptr);
}

} // namespace
