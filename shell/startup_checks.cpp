/*
 * Decides before log-in whether the client needs an upgrade and whether the room has a notice to
 * show. The upgrade check compares a local digest with the server's copy, trying the beta channel
 * first where the registry sets one up; the status check reads one HTTP page and shows its notice
 * over the splash. Both hand the exit event to their transfers so that a close can cut them short.
 * The upgrader argument is guarded by a mutex and the beta flag is atomic, because other threads
 * may read them.
 */
#include "shell/startup_checks.h"

#include <cstdio>
#include <exception>
#include <string>

#include "framework/ftp_session.h"
#include "framework/http_client.h"
#include "framework/sock_addr.h"
#include "platform/sys/config_store.h"
#include "platform/sys/folders.h"
#include "protocol/diagnostics.h"
#include "shell/app_exit.h"
#include "shell/brand_texts.h"
#include "shell/settings.h"
#include "shell/splash_window.h"
#include "shell/upgrade_ftp_settings.h"

namespace {

void LogCheck(const char* check, const char* what)
{
    TString line;
    line.Format("%s: %s", check, what);
    NetworkLog(line);
}

// The length must be exactly 32, so a trailing newline or an error page fails, as do capitals.
// Such an answer counts as unknown, not as different, and so does not ask for an upgrade.
bool IsDigestText(const TString& text)
{
    if (text.length() != 32)
        return false;
    for (uint32_t i = 0; i < 32; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool ResolveFtpServer(const TString& server, SockAddr& address)
{
    uint32_t hostLength = 0;
    SockPort port;
    // Port 21 is handed in as the default; an explicit port 0 is refused along with text that does
    // not split.
    if (!SockLib::SplitHostPort(server.c_str(), int32_t(server.length()), hostLength, port, SockPort::FromHost(21)) ||
        port.value == 0)
        return false;
    const TString host(server.c_str(), hostLength);
    return address.Resolve(host.c_str(), port);
}

// The whole local digest file, at most the first kMaxLocalDigest bytes; false when it does
// not open.
bool ReadLocalDigest(TString& text)
{
    const std::string path = platform::ResolveDataPath(platform::ProgramFolder(), StartupChecks::kDigestFile);
    // The "e" is a glibc mode letter: the descriptor is closed on exec, so a program started
    // meanwhile does not inherit it.
    FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file)
        return false;
    char buffer[StartupChecks::kMaxLocalDigest];
    const size_t n = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    // The bytes are kept untrimmed. A digest followed by a newline is 33 characters long and so
    // never equals the server's 32.
    text = TString(buffer, uint32_t(n));
    return true;
}

} // namespace

StartupCheckSetup StartupCheckSetup::FromDeployment()
{
    StartupCheckSetup setup;
    setup.upgradeFtpHost = Brand().upgradeFtpHost;
    setup.statusHost = Brand().statusHost;
    setup.exit = &AppExitEvent();
    return setup;
}

StartupChecks::StartupChecks(StartupCheckSetup setup) : m_setup(std::move(setup))
{}

TString StartupChecks::UpgraderArgument() const
{
    std::lock_guard lock(m_mutex);
    return m_upgraderArgument;
}

bool StartupChecks::CheckForUpgrade()
{
    // Set before anything else: a missing digest file asks for an upgrade too, and the
    // upgrader needs the skin code to find its files.
    {
        std::lock_guard lock(m_mutex);
        m_upgraderArgument = Brand().skinCode;
    }
    TString local;
    if (!ReadLocalDigest(local) || local.empty())
        return true;
    // A file holding just this word turns the check off: no server is asked and no upgrade
    // follows.
    if (local == TString("nonono"))
        return false;

    platform::ConfigStore& machine =
        m_setup.machine ? *m_setup.machine : platform::ConfigStore::ForHive(platform::Hive::Machine);
    UpgradeFtpSettings beta;
    // Loaded here only to learn whether this machine has beta settings; FetchUpgradeDigest loads
    // its own copy.
    if (beta.LoadFromRegistry(machine, m_setup.upgradeFtpHost)) {
        switch (FetchUpgradeDigest(local, true)) {
        case kDigestDiffers: {
            std::lock_guard lock(m_mutex);
            m_upgraderArgument.Append(" beta", 5);
            return true;
        }
        // An equal beta digest settles the matter: the ordinary channel, which may hold another
        // version, is not asked. Only this path sets the beta flag.
        case kDigestEqual: m_beta = true; return false;
        default: break; // the beta server is out of reach: the ordinary channel decides
        }
    }
    // An unknown result counts as no upgrade, so an unreachable server does not hold the player
    // back.
    return FetchUpgradeDigest(local, false) == kDigestDiffers;
}

int StartupChecks::FetchUpgradeDigest(const TString& localDigest, bool beta)
{
    try {
        UpgradeFtpSettings settings;
        settings.SetDefaults(m_setup.upgradeFtpHost);
        if (beta) {
            platform::ConfigStore& machine =
                m_setup.machine ? *m_setup.machine : platform::ConfigStore::ForHive(platform::Hive::Machine);
            settings.LoadFromRegistry(machine, m_setup.upgradeFtpHost);
        }
        SockAddr server;
        if (!ResolveFtpServer(settings.server, server)) {
            LogCheck("Upgrade check", "the FTP server's name does not resolve");
            return kDigestUnknown;
        }
        // No slash is added after rootDir, so it must bring its own: "/up/" with skin code "ABC"
        // gives "/up/abc/upgrinfo.txt.md5".
        TString path = settings.rootDir;
        path.Append(TString::ToLower(Brand().skinCode));
        path.Append("/", 1);
        path.Append(TString(kDigestFile));

        FtpSession session(kTimeoutMs, kTimeoutMs, kTimeoutMs);
        session.SetServer(server);
        session.SetUser(settings.userName);
        session.SetPassword(settings.password);
        // The data connection gets the control connection's bound, not the transfer's long
        // one: a dropped data port must not hold the start (or the close) for minutes.
        session.SetDataWaits(kTimeoutMs, kDataReceiveMs);
        // Given before Connect, so that an exit can also end the connecting.
        session.SetCancelEvent(m_setup.exit);
        TString remote;
        const bool fetched = session.Connect() && session.RetrieveToMemory(path, remote);
        if (!fetched)
            LogCheck("Upgrade check", session.ErrorText().c_str());
        session.Close();
        if (!fetched || !IsDigestText(remote))
            return kDigestUnknown;
        return remote == localDigest ? kDigestEqual : kDigestDiffers;
    } catch (const std::exception& e) {
        LogCheck("Upgrade check failed", e.what());
    } catch (...) {
        LogCheck("Upgrade check failed", "unknown error");
    }
    return kDigestUnknown;
}

bool StartupChecks::CheckNetworkStatus()
{
    // A true "networkcheck" skips the check: nothing is fetched and the start goes on.
    if (GetSettingBool("networkcheck"))
        return true;
    try {
        HttpTransaction transaction;
        HttpOptions& options = transaction.Options();
        options.host = m_setup.statusHost;
        for (uint32_t& t : options.timeouts)
            t = kTimeoutMs;
        options.cancel = m_setup.exit;
        HttpRequest& request = transaction.Request();
        request.method = kHttpGet;
        request.target = kStatusPage;
        request.version = HttpVersion::k11;
        request.headers.Set(http_names::kHost, m_setup.statusHost);
        request.status = 0; // built here: sent as it stands
        if (!transaction.Execute()) {
            LogCheck("Network status check", "the status page could not be fetched");
            return true;
        }
        const HttpResponse& response = transaction.Response();
        // Only a body that starts with a bar is a notice: "|Back at noon" shows "Back at noon",
        // while a page without the bar lets the start go on. The empty test must precede the look
        // at the first byte.
        if (response.status != 200 || response.body.empty() || response.body[0] != '|')
            return true;
        const TString notice = response.body.Substr(1);
        // Holds the calling thread until the player answers. The answer is not used: a notice
        // returns false even when there was no splash to show it over.
        SplashMessageBox(std::string_view(notice.c_str(), notice.length()), "Server Status", ui::Buttons::Ok,
                         ui::Icon::Exclamation);
        return false;
    } catch (const std::exception& e) {
        LogCheck("Network status check failed", e.what());
    } catch (...) {
        LogCheck("Network status check failed", "unknown error");
    }
    return true;
}
