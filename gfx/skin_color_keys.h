/*
 * Pairs each text colour key with a default colour and gives each row a named index for readers.
 * The table and the enum are two separate lists tied only by position: row n belongs to enumerator
 * n. A key added, removed or moved in one list needs the same change at the same place in the
 * other, or readers get a neighbour's colour. The assertions at the end catch a changed length,
 * but not two swapped rows.
 */
#pragma once
// The skin's text colour keys of "config.ini" (section "TEXT_COLOR") in the order they are
// matched, with their built-in defaults. Plain data: the skin generator writes the file from
// this same table.
#include <cstdint>

struct SkinColorKey {
    const char* key;
    uint32_t defaultColor; // red in the lowest byte
};

// Turns a colour written red first, as in a style sheet, into the stored order by swapping the red
// and blue bytes while green stays put. 0xFFC8A0 becomes 0xFF | 0xC800 | 0xA00000 = 0xA0C8FF; bits
// above the low 24 are dropped.
constexpr uint32_t SkinRgb(uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

// Spelling and letter case are part of the file format: SkinColors::ApplyKey compares keys
// exactly, so a renamed key no longer picks up its line in an existing file.
constexpr SkinColorKey kSkinColorKeys[] = {
    {"PN_Header", SkinRgb(0xFFFFAD)},
    {"PN_Static", SkinRgb(0xFFC8A0)},
    {"PN_Dynamic", SkinRgb(0xF5A88A)},
    {"PN_Shadow", SkinRgb(0x000000)},
    {"PS_Header", SkinRgb(0xFFFFAD)},
    {"PS_Static", SkinRgb(0xFFC8A0)},
    {"PS_Dynamic", SkinRgb(0xF5A88A)},
    {"PS_Shadow", SkinRgb(0x000000)},
    {"PL_Names", SkinRgb(0xFFFFC8)},
    {"PL_Header", SkinRgb(0xFFFFFF)},
    {"PL_Table_Name", SkinRgb(0x000000)},
    {"PL_Game_Type_Header", SkinRgb(0xFFFFFF)},
    {"MTT_List_Info", SkinRgb(0xFFFFC8)},
    {"DLG_Login", SkinRgb(0xFFFFAD)},
    {"DLG_Register", SkinRgb(0xFFFFAD)},
    {"DLG_Register_Link", SkinRgb(0xFFFFAD)},
    {"DLG_MTT_Info", SkinRgb(0xFFB294)},
    {"DLG_Change_Pass", SkinRgb(0xFFFFAD)},
    {"DLG_Buy_In", SkinRgb(0xFFFFAD)},
    {"DLG_Waiting_List", SkinRgb(0xFFFFAD)},
    {"DLG_Splash", SkinRgb(0xFFFFAD)},
    {"TAB_WLC_MOTD", SkinRgb(0xFFFFFF)},
    {"TAB_Cashier", SkinRgb(0xF9FF5F)},
    {"TAB_Profile", SkinRgb(0xFFB294)},
    {"LBY_Player_Name", SkinRgb(0xFFB294)},
    {"LBY_Player_Name_Shadow", SkinRgb(0x000000)},
    {"LBY_Server_Clock", SkinRgb(0xFFB294)},
    {"LBY_Server_Clock_Shadow", SkinRgb(0x000000)},
    {"LBY_Ticker_Normal", SkinRgb(0xFFB294)},
    {"LBY_Ticker_Alert", SkinRgb(0x40FF40)},
    {"TBL_Hand_ID", SkinRgb(0xFCC580)},
    {"TBL_Prev_Hand", SkinRgb(0xFCC580)},
    {"TBL_main_Pot", SkinRgb(0xFFFFFF)},
    {"TBL_Anouncement", SkinRgb(0xFFFFFF)},
    {"TBL_All_In", SkinRgb(0xFCC580)},
    {"TBL_Player_Info", SkinRgb(0xFCC580)},
    {"TBL_Check_Boxes", SkinRgb(0xFFB294)},
    {"TBL_Advanced_Action", SkinRgb(0xFFB294)},
    {"TBL_Action_Button", SkinRgb(0x000000)},
    {"TBL_Local_Name_Money", SkinRgb(0xFFB294)},
    {"TBL_Suggestion_Link", SkinRgb(0xFFFFFF)},
    {"TBL_Ticker_Label", SkinRgb(0xFFB294)},
    {"TBL_Bet_Label", SkinRgb(0xFFB294)},
    {"TBL_Ticker_Normal", SkinRgb(0xFFB294)},
    {"TBL_Ticker_Alert", SkinRgb(0x40FF40)},
    {"TBL_Draw_Round_Label", SkinRgb(0xFFFFFF)},
    {"OL_STT_Info", SkinRgb(0xFFFFC8)},
    {"HH_Auto_Archive", SkinRgb(0xFFFFC8)},
    {"QZ_Selection_Label", SkinRgb(0x000000)},
    {"QZ_CheckBox1_Label", SkinRgb(0x000000)},
    {"QZ_CheckBox2_Label", SkinRgb(0x000000)},
};

// Indices into the table, for readers.
enum SkinColorId : int {
    // Numbering starts at 0 with no explicit values, so each name takes the number of its row:
    // kSkinPnShadow is 3, the row of PN_Shadow.
    kSkinPnHeader,
    kSkinPnStatic,
    kSkinPnDynamic,
    kSkinPnShadow,
    kSkinPsHeader,
    kSkinPsStatic,
    kSkinPsDynamic,
    kSkinPsShadow,
    kSkinPlNames,
    kSkinPlHeader,
    kSkinPlTableName,
    kSkinPlGameTypeHeader,
    kSkinMttListInfo,
    kSkinDlgLogin,
    kSkinDlgRegister,
    kSkinDlgRegisterLink,
    kSkinDlgMttInfo,
    kSkinDlgChangePass,
    kSkinDlgBuyIn,
    kSkinDlgWaitingList,
    kSkinDlgSplash,
    kSkinTabWlcMotd,
    kSkinTabCashier,
    kSkinTabProfile,
    kSkinLbyPlayerName,
    kSkinLbyPlayerNameShadow,
    kSkinLbyServerClock,
    kSkinLbyServerClockShadow,
    kSkinLbyTickerNormal,
    kSkinLbyTickerAlert,
    kSkinTblHandId,
    kSkinTblPrevHand,
    kSkinTblMainPot,
    kSkinTblAnouncement,
    kSkinTblAllIn,
    kSkinTblPlayerInfo,
    kSkinTblCheckBoxes,
    kSkinTblAdvancedAction,
    kSkinTblActionButton,
    kSkinTblLocalNameMoney,
    kSkinTblSuggestionLink,
    kSkinTblTickerLabel,
    kSkinTblBetLabel,
    kSkinTblTickerNormal,
    kSkinTblTickerAlert,
    kSkinTblDrawRoundLabel,
    kSkinOlSttInfo,
    kSkinHhAutoArchive,
    kSkinQzSelectionLabel,
    kSkinQzCheckbox1Label,
    kSkinQzCheckbox2Label,
};

// Taken from the table itself, so the loops and bounds checks in SkinColors follow its length.
constexpr int kSkinColorCount = int(sizeof(kSkinColorKeys) / sizeof(kSkinColorKeys[0]));
static_assert(kSkinColorCount == 51);
// First name at 0 and last at 50 span the 51 rows exactly; a name missing in between would pull
// the last down to 49.
static_assert(kSkinQzCheckbox2Label == 50 && kSkinPnHeader == 0);
