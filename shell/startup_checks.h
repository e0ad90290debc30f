#pragma once
// The two checks that run before the player can log in, on the start-up worker (the status
// check also from a connection thread that reconnects): the software version, by comparing
// the local "upgrinfo.txt.md5" with the upgrade server's copy over FTP, and the network
// status, a small page that may carry a notice from the room. Neither ever throws: a server
// that cannot be reached, or a failure of any kind on the way, lets the start go on.
#include <atomic>
#include <mutex>

#include "framework/tstring.h"

class CEvtM;

namespace platform {
class ConfigStore;
}

// Where the checks go; the defaults are the deployment's.
struct StartupCheckSetup {
    TString upgradeFtpHost; // the ordinary channel's FTP server
    TString statusHost; // "host" or "host:port" of the status page
    platform::ConfigStore* machine = nullptr; // the beta key's hive; null: the machine hive
    // Once signalled, a check in progress gives up at once (as unreachable); the deployment's
    // is the process-wide exiting flag's event.
    const CEvtM* exit = nullptr;

    static StartupCheckSetup FromDeployment();
};

class StartupChecks {
public:
    static constexpr const char* kDigestFile = "upgrinfo.txt.md5";
    static constexpr const char* kStatusPage = "/networkstatus.txt";
    static constexpr uint32_t kMaxLocalDigest = 1024;
    static constexpr uint32_t kTimeoutMs = 30000;
    // Each piece of the digest may take this long to come.
    static constexpr uint32_t kDataReceiveMs = 10000;

    enum DigestResult : int { kDigestUnknown = 0, kDigestDiffers = 1, kDigestEqual = 2 };

    explicit StartupChecks(StartupCheckSetup setup = StartupCheckSetup::FromDeployment());

    // True when an upgrade is needed: the local digest is missing or empty, or a reachable
    // server holds another one (the beta channel first, when the machine is on it).
    bool CheckForUpgrade();
    // The server's digest against the local text; kDigestUnknown when it was not obtained
    // or is not 32 characters of [0-9a-z].
    int FetchUpgradeDigest(const TString& localDigest, bool beta);
    // True: the start may go on. False: the room's notice was shown over the splash.
    bool CheckNetworkStatus();

    // The skin code, and " beta" when the beta channel asks for the upgrade.
    TString UpgraderArgument() const;
    // Set when the beta channel was compared and is up to date.
    bool IsBeta() const { return m_beta.load(); }

private:
    StartupCheckSetup m_setup;
    mutable std::mutex m_mutex;
    TString m_upgraderArgument;
    std::atomic<bool> m_beta{false};
};
