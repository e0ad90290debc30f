#pragma once
// What differs between the rooms this client is built for, and is not a user setting: brand
// name, skin id and code, the settings key, the room's page addresses and support contacts.
// Built once, on first use, and never changed afterwards.
//
// The hosts are deployment values: a deployment sets them in the machine hive under
// kDeploymentKey (values "WebSite", "SupportSite", "CashierSite", "LeaderboardSite" as
// "https://host" addresses; "StatusHost", "UpgradeFtpHost" as "host" or "host:port";
// "GameServer", "ListServer" as "host:port"; "SupportEmail", "SupportPhone",
// "SupportPhoneIntl", "SupportPhone2"). The paths stay the build's own.
#include <cstdint>
#include <string>

#include "framework/tstring.h"

namespace platform {
class ConfigStore;
}

inline constexpr const char* kSettingsKey = "SOFTWARE\\FerrowPoker";
inline constexpr const char* kDeploymentKey = "SOFTWARE\\FerrowPoker\\Deployment";

struct BrandTexts {
    TString productName; // "FerrowPoker"
    TString skinId; // "03537"
    TString registryKey; // the settings key
    TString buildNumber; // shown in the About box
    TString skinCode; // "ZKT"

    TString homePage;
    TString houseRulesPage;
    TString gameRulesPage;
    TString whatsNewPage;
    TString buddyHelpPage;
    TString actionPointsPage;
    TString realMoneyPage;
    TString supportQaPage;
    TString tournamentsPage;
    TString leaderboardPage;
    TString welcomePage;
    TString passwordReminderPage; // on the payments support site, ends in "?"
    TString suggestionPage; // on the payments support site, ends in "?"
    TString leaderboardSkinPage; // the leaderboard site's page of this skin
    TString cashierPage; // the Cashier setting's default, ends in "token="
    TString cookieAddress; // empty in this build

    TString supportEmail;
    TString supportPhone;
    TString supportPhone2; // empty in this build

    TString cashierHeading;
    TString cashierErrorTail;
    TString managerChatPrompt;
    TString realMoneyErrorTitle;
    TString realMoneyErrorText; // the refusal, then the room's numbers at home and abroad
    TString pointsCaption;
    TString promoPointsCaption;

    TString statusHost; // the network status page's web host
    TString upgradeFtpHost; // the upgrade FTP server
    TString gameServer; // built-in game server address, "host:port"
    TString listServer; // built-in list server address, "host:port"
};

// The two support numbers, each trimmed, the first followed by CR LF when it is set: the
// log-in dialog's and the refusal box's lines.
std::string SupportPhoneLines(const BrandTexts& brand);
// The real-money refusal box's text: the refusal, then the support numbers after a blank line.
std::string RealMoneyRefusalText(const BrandTexts& brand);

// The process-wide texts, built from the machine hive on first use (so after the program
// folder is known).
const BrandTexts& Brand();
// The built-in texts with whatever the deployment key of this store sets. A value that is
// not a clean host, address or text is ignored (a line on stderr names it).
BrandTexts MakeBrandTexts(platform::ConfigStore& machine);

// A small options record with fixed values; only fields 16, 17 and 18 are read.
class CFeatureOptions {
public:
    static constexpr int kCount = 18;
    CFeatureOptions();
    // Field n, 1 to 18; 0 for any other n.
    int32_t Field(int n) const { return n >= 1 && n <= kCount ? m_fields[n - 1] : 0; }

private:
    int32_t m_fields[kCount];
};

const CFeatureOptions& FeatureOptions();
