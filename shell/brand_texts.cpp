/*
 * Builds the product's texts, page links and server names once per process and hands them out
 * read-only through Brand. MakeBrandTexts asks DeploymentReader for each value a deployment may
 * set; one that is absent or fails IsClean gives way to its built-in default. Page links are then
 * joined from the site roots. The phone helpers work on the finished texts, and FeatureOptions is
 * a separate fixed table that reads no settings.
 */
#include "shell/brand_texts.h"

#include <cstdio>
#include <string>

#include "platform/sys/config_store.h"
#include "framework/brand_name.h"

namespace {

// Deployment defaults: reserved example names until a deployment sets its own.
constexpr const char* kDefaultWebSite = "https://www.ferrowpoker.example";
// Get returns a default as it stands, unchecked and untrimmed, so a site here needs its scheme and
// must not end in a slash.
constexpr const char* kDefaultSupportSite = "https://support.ferrowpay.example";
constexpr const char* kDefaultCashierSite = "https://cashier.ferrowpay.example";
constexpr const char* kDefaultLeaderboardSite = "https://leaderboard.ferrowpoker.example";
constexpr const char* kDefaultStatusHost = "status.ferrowpoker.example";
constexpr const char* kDefaultUpgradeFtpHost = "upgrade.ferrowpoker.example";
constexpr const char* kDefaultGameServer = "game.ferrowpoker.example:443";
constexpr const char* kDefaultListServer = "lists.ferrowpoker.example:8443";
constexpr const char* kDefaultSupportEmail = "support@ferrowpoker.example";
constexpr const char* kDefaultSupportPhone = "1-800-555-0199";
constexpr const char* kDefaultSupportPhoneIntl = "+1-202-555-0143";

// Ends with an opening for the phone numbers, which MakeBrandTexts appends.
constexpr const char* kRealMoneyRefusal =
    "We are not able to create a real money account at this time. There is already one "
    "registered on this computer.\nHowever, setting up a new real money account can easily be "
    "done for you by our Customer Services team.\nPlease contact us by either clicking the "
    "manager button or calling one of the following phone numbers:\n\n";

// Sets how strict IsClean is; for Site it also makes Get trim trailing slashes.
enum class Kind { Site, Host, Text };

bool IsClean(const std::string& value, Kind kind)
{
    // The limit counts bytes, so accented UTF-8 text reaches it with fewer than 200 characters.
    if (value.empty() || value.size() > 200)
        return false;
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7F)
            return false; // a CR or LF would end up in request lines
        // Free text may hold spaces and bytes from 0x80 up, as UTF-8 needs; sites and hosts may
        // not.
        if (kind != Kind::Text && (c == ' ' || c >= 0x80))
            return false;
    }
    switch (kind) {
    case Kind::Site:
        return (value.rfind("https://", 0) == 0 && value.size() > 8) ||
               (value.rfind("http://", 0) == 0 && value.size() > 7);
    // A colon passes, so a port can follow the name as in the game server's default; a path, user
    // part or query does not.
    case Kind::Host: return value.find_first_of("/@?#") == std::string::npos;
    case Kind::Text: return true;
    }
    return false;
}

class DeploymentReader {
public:
    explicit DeploymentReader(platform::ConfigStore& machine)
    {
        // 0 means success. If the key cannot be opened, Get returns the fallback for every name.
        m_open = m_key.Open(machine, kDeploymentKey, false) == 0;
    }

    std::string Get(const char* name, Kind kind, const char* fallback) const
    {
        std::string value;
        // An unset value falls back silently, while an unusable one is reported below by name,
        // without its content.
        if (!m_open || m_key.QueryValue(name, value) != 0)
            return fallback;
        if (!IsClean(value, kind)) {
            std::fprintf(stderr, "deployment value %s is not usable; the built-in one stands\n", name);
            return fallback;
        }
        if (kind == Kind::Site) {
            // MakeBrandTexts appends paths that begin with a slash, which would double a trailing
            // one. IsClean has made sure that the value begins with "http", so the loop cannot
            // empty it.
            while (value.back() == '/')
                value.pop_back();
        }
        return value;
    }

private:
    platform::ConfigKey m_key;
    bool m_open = false;
};

} // namespace

BrandTexts MakeBrandTexts(platform::ConfigStore& machine)
{
    const DeploymentReader deployment(machine);
    const std::string site = deployment.Get("WebSite", Kind::Site, kDefaultWebSite);
    const std::string support = deployment.Get("SupportSite", Kind::Site, kDefaultSupportSite);
    const std::string cashier = deployment.Get("CashierSite", Kind::Site, kDefaultCashierSite);
    const std::string leaderboard = deployment.Get("LeaderboardSite", Kind::Site, kDefaultLeaderboardSite);
    // Read ahead because it is used twice, in supportPhone and in the real-money refusal.
    const std::string phone = deployment.Get("SupportPhone", Kind::Text, kDefaultSupportPhone);
    const std::string phoneIntl = deployment.Get("SupportPhoneIntl", Kind::Text, kDefaultSupportPhoneIntl);

    BrandTexts b;
    b.productName = kBrandProductName;
    b.skinId = "03537";
    b.registryKey = kSettingsKey;
    b.buildNumber = "23";
    b.skinCode = "ZKT";

    b.homePage = TString(site);
    b.houseRulesPage = TString(site + "/games_house_rules.html");
    b.gameRulesPage = TString(site + "/games_rules.html");
    b.whatsNewPage = TString(site + "/whatsnew.html");
    b.buddyHelpPage = TString(site + "/buddy_help.html");
    b.actionPointsPage = TString(site + "/games_action_points.html");
    b.realMoneyPage = TString(site + "/realmoney.html");
    b.supportQaPage = TString(site + "/support_q_a.html");
    b.tournamentsPage = TString(site + "/games_tournaments.html");
    b.leaderboardPage = TString(site + "/leaderboard.html");
    b.welcomePage = TString(site + "/clientwelcome.html");
    // Left open after "?", as cashierPage is after "token=", so that the rest of the query can be
    // appended.
    b.passwordReminderPage = TString(support + "/password.php?");
    b.suggestionPage = TString(support + "/suggestion.php?");
    b.leaderboardSkinPage = TString(leaderboard + "/sk_45002/custom/index.html");
    b.cashierPage = TString(cashier + "/poker/action.php?token=");

    b.supportEmail = TString(deployment.Get("SupportEmail", Kind::Text, kDefaultSupportEmail));
    b.supportPhone = TString(phone);
    b.supportPhone2 = TString(deployment.Get("SupportPhone2", Kind::Text, ""));

    b.cashierHeading = "If you have not set up a REAL money account, please take a moment to do so.\n\n"
                       "If you have any questions, please click 'Manager' for live chat with our staff";
    b.cashierErrorTail = "\r\n\r\nIf you have any questions, please click 'Manager' for live chat and to ask for a "
                         "local toll free phone number.";
    b.managerChatPrompt = "Click 'Yes' to start live chat.";
    b.realMoneyErrorTitle = "Real money account creation error";
    b.realMoneyErrorText =
        TString(std::string(kRealMoneyRefusal) + "North America: " + phone + "\nInternational: " + phoneIntl);
    b.pointsCaption = "Action Points:";
    b.promoPointsCaption = "Promotional Action Points:";

    b.statusHost = TString(deployment.Get("StatusHost", Kind::Host, kDefaultStatusHost));
    b.upgradeFtpHost = TString(deployment.Get("UpgradeFtpHost", Kind::Host, kDefaultUpgradeFtpHost));
    b.gameServer = TString(deployment.Get("GameServer", Kind::Host, kDefaultGameServer));
    b.listServer = TString(deployment.Get("ListServer", Kind::Host, kDefaultListServer));
    return b;
}

namespace {

// Cuts spaces at both ends, but not tabs or line breaks. In "  12 " the first kept position is 2
// and the last 3, so 3 - 2 + 1 = 2 characters remain.
std::string TrimBlanks(const TString& text)
{
    std::string s = ToStd(text);
    const size_t first = s.find_first_not_of(' ');
    // A text of spaces alone has no first position, and substr would throw on npos.
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string SupportPhoneLines(const BrandTexts& brand)
{
    const std::string first = TrimBlanks(brand.supportPhone);
    // When the first number is blank the second stands alone, with no line break before it.
    return first.empty() ? TrimBlanks(brand.supportPhone2) : first + "\r\n" + TrimBlanks(brand.supportPhone2);
}

std::string RealMoneyRefusalText(const BrandTexts& brand)
{
    std::string text = ToStd(brand.realMoneyErrorText);
    // The numbers follow after a blank line; with none set the text is returned unchanged.
    if (const std::string phones = SupportPhoneLines(brand); !phones.empty())
        text += "\r\n\r\n" + phones;
    return text;
}

const BrandTexts& Brand()
{
    // Built at the first call, which is thread-safe for a static local, and kept until the process
    // ends: a later change in the store shows after a restart.
    static const BrandTexts texts = MakeBrandTexts(platform::ConfigStore::ForHive(platform::Hive::Machine));
    return texts;
}

CFeatureOptions::CFeatureOptions()
{
    // Sets every field to 1, so the exceptions must come after the loop. Fields are numbered from
    // 1 and the array from 0: field 10 is m_fields[9].
    for (int i = 0; i < kCount; ++i)
        m_fields[i] = 1;
    m_fields[9] = 8; // field 10
    m_fields[11] = 0; // field 12
    m_fields[16] = 0; // field 17: the table activation handler does nothing more
}

const CFeatureOptions& FeatureOptions()
{
    static const CFeatureOptions options;
    return options;
}
