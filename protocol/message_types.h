#pragma once
// Every message type of both links, named once: the client, its decoders and the server
// counterparts take their numbers from here.
#include <cstdint>
#include <optional>

namespace msgtype {

// Game link.
inline constexpr int32_t kOpenTable = 6;
inline constexpr int32_t kBuyIn = 8; // a seat with an amount
inline constexpr int32_t kAllInsText = 10;
inline constexpr int32_t kServerKeepAlive = 11; // also on the list link; the client drops it
inline constexpr int32_t kWatchRefused = 31;
inline constexpr int32_t kServerNotice = 36;
inline constexpr int32_t kSeatOffer = 38;
inline constexpr int32_t kLobbyChat = 49;
inline constexpr int32_t kSitOutTourney = 53;
inline constexpr int32_t kLeaveTable = 59;
inline constexpr int32_t kLogin = 63; // request and reply
inline constexpr int32_t kTableRequest = 64;
inline constexpr int32_t kSignUp = 66; // request and reply
inline constexpr int32_t kPlayChipsBalanceRequest = 68;
inline constexpr int32_t kLogout = 69;
inline constexpr int32_t kRebuy = 70;
inline constexpr int32_t kKeepAlive = 74; // the client's, on both links
inline constexpr int32_t kSitOut = 76;
inline constexpr int32_t kPlayerInfo = 78;
inline constexpr int32_t kSeatDecline = 80;
inline constexpr int32_t kWaitingListStatus = 83;
inline constexpr int32_t kBalanceRequest = 85;
inline constexpr int32_t kManagerChatLine = 87;
inline constexpr int32_t kRejoin = 89;
inline constexpr int32_t kManagerChatClose = 90;
inline constexpr int32_t kManagerChatOpen = 91;
inline constexpr int32_t kSystemInfo = 105;
inline constexpr int32_t kServerTimeAndMessage = 146;
inline constexpr int32_t kAvatarIndex = 149;
inline constexpr int32_t kDepositFailed = 159;
inline constexpr int32_t kDepositApproved = 160;
inline constexpr int32_t kAvatarSaved = 161;
inline constexpr int32_t kCashierAvailable = 166;
inline constexpr int32_t kLoggedOut = 167;
inline constexpr int32_t kManagerChat = 168;
inline constexpr int32_t kPingTime = 172;
inline constexpr int32_t kPlayMoneyBalance = 173;
inline constexpr int32_t kProfileSaveResult = 174;
inline constexpr int32_t kProfileItems = 175;
inline constexpr int32_t kDepositResult = 176;
inline constexpr int32_t kNews = 189;
inline constexpr int32_t kAlert = 190;
inline constexpr int32_t kEcho = 200; // sent straight back, ahead of everything queued
inline constexpr int32_t kListPollInterval = 203;
inline constexpr int32_t kChipButtons = 206;
inline constexpr int32_t kRebuyPrompt = 207;
inline constexpr int32_t kCashierToken = 253;
inline constexpr int32_t kSkinHello = 254;
inline constexpr int32_t kLobbyChatSubscription = 258;

// Game link, a table's own (named by the table).
inline constexpr int32_t kNewHand = 0;
inline constexpr int32_t kDealer = 2;
inline constexpr int32_t kDealerLine = 3; // a dealer line at a level
inline constexpr int32_t kQuery = 4;
inline constexpr int32_t kTurn = 5;
inline constexpr int32_t kTableState = 7;
inline constexpr int32_t kPlayerAction = 9;
inline constexpr int32_t kSeatCards = 12;
inline constexpr int32_t kAdvanceActions = 14;
inline constexpr int32_t kSeatActionLabel = 15;
inline constexpr int32_t kCollectPots = 16;
inline constexpr int32_t kDealCards = 17;
inline constexpr int32_t kBestHand = 18;
inline constexpr int32_t kFold = 19;
inline constexpr int32_t kShowSeatCards = 20;
inline constexpr int32_t kCollectChips = 21;
inline constexpr int32_t kResetForNewHand = 22;
inline constexpr int32_t kAllSeatCards = 24;
inline constexpr int32_t kTableChat = 30;
inline constexpr int32_t kPotsUpdate = 41;
inline constexpr int32_t kTableMessage = 47;
inline constexpr int32_t kTourneyStart = 48;
inline constexpr int32_t kTableInfo = 52;
inline constexpr int32_t kSeated = 55;
inline constexpr int32_t kAnswer = 75; // the player's answer to a query
inline constexpr int32_t kHandSummary = 88;
inline constexpr int32_t kPocketCards = 155;
inline constexpr int32_t kTableWaitingList = 157;
inline constexpr int32_t kDrawRound = 255; // draw games only
inline constexpr int32_t kDrawResult = 257; // a seat's draw, draw games only

// Game link, waiting lists and tourney registration.
inline constexpr int32_t kJoinWaitingList = 79;
inline constexpr int32_t kLeaveAllWaitingLists = 82;
inline constexpr int32_t kLeaveWaitingLists = 84;
inline constexpr int32_t kTourneyRegister = 101;
inline constexpr int32_t kTourneyUnregister = 102;

// List link.
inline constexpr int32_t kListHello = 86;
inline constexpr int32_t kLegacyTourneyList1 = 103;
inline constexpr int32_t kLegacyTourneyList2 = 104;
inline constexpr int32_t kPlayersOnline = 144;
inline constexpr int32_t kLegacyTourneyList3 = 179;
inline constexpr int32_t kRegisteredTourneys = 205;
// Member 0 of each list kind (below); members 1 to 5 come in blocks of seven from 208.
inline constexpr int32_t kTablePlayers = 67;
inline constexpr int32_t kRingList = 147;
inline constexpr int32_t kTableWaiting = 151;
inline constexpr int32_t kSttList = 195;
inline constexpr int32_t kSttPlayers = 196;
inline constexpr int32_t kMttList = 197;
inline constexpr int32_t kTourneyDetails = 198;
inline constexpr int32_t kFirstFamilyList = 208;

// Posted by the connection threads themselves when their link has come up.
inline constexpr int32_t kGameLinkUp = 999;
inline constexpr int32_t kListLinkUp = 1000;

} // namespace msgtype

// The seven list kinds; each exists once per game family of the lobby (member 0 to 5).
enum class ListKind {
    kRingList,
    kTablePlayers,
    kSttList,
    kSttPlayers,
    kMttList,
    kTourneyDetails,
    kTableWaiting,
};
inline constexpr int kListKinds = 7;
inline constexpr int kListFamilyMembers = 6;

namespace msgtype {
inline constexpr int32_t kListMemberZero[kListKinds] = {kRingList, kTablePlayers,   kSttList,     kSttPlayers,
                                                        kMttList,  kTourneyDetails, kTableWaiting};
inline constexpr int32_t kLastFamilyList = kFirstFamilyList + kListKinds * (kListFamilyMembers - 1) - 1;
} // namespace msgtype

// The type of a kind in family member 0..5.
constexpr int32_t ListTypeOf(ListKind kind, int member)
{
    const int32_t k = static_cast<int32_t>(kind);
    if (member <= 0)
        return msgtype::kListMemberZero[k];
    return msgtype::kFirstFamilyList + kListKinds * (member - 1) + k;
}

constexpr std::optional<ListKind> ListKindOf(int32_t type)
{
    for (int32_t k = 0; k < kListKinds; ++k)
        if (msgtype::kListMemberZero[k] == type)
            return static_cast<ListKind>(k);
    if (type >= msgtype::kFirstFamilyList && type <= msgtype::kLastFamilyList)
        return static_cast<ListKind>((type - msgtype::kFirstFamilyList) % kListKinds);
    return std::nullopt;
}
