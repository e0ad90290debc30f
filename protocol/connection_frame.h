#pragma once
// What the connection threads and the start-up worker need of the main frame. The frame lives
// on the GUI thread and implements this; every call comes from a worker thread, so each one
// either posts to the GUI thread or blocks on a queued call there, as documented per call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"

// The reason carried by the frame's exit message (WM_APP+0x12).
enum class CommExitReason : uint32_t {
    kShutdown = 0,
    kHardUpgrade = 1, // the server refused the version: the upgrade is offered
    kMandatoryUpgrade = 2, // the upgrader starts without a question
};

// Splash statuses that the threads set.
inline constexpr int kSplashStartingUp = 1;
inline constexpr int kSplashConnecting = 2;
inline constexpr int kSplashConnectFailed = 3;
inline constexpr int kSplashNegotiating = 4;
inline constexpr int kSplashCheckingVersion = 5;
inline constexpr int kSplashLoadingImages = 6;
inline constexpr int kSplashCheckingSoftware = 9;
inline constexpr int kSplashCheckingNetwork = 10;

// Taken from the settings store when a thread starts.
struct LinkSettings {
    // Tried in turn, front first: "host" or "host:port". On the game link an address holding
    // "nossl" switches TLS off; the marker is not part of the host.
    std::vector<TString> addresses;
    bool ssl = true; // game link only
    bool verifyPeer = false; // verify the server even without "ca.pem" (game link)
    bool forceUpgrade = false; // the setting "forceupgrade": any version status ends the link
    std::string programFolder; // where "key.pem" and "ca.pem" are looked for
};

class ConnectionFrame {
public:
    virtual ~ConnectionFrame() = default;

    virtual LinkSettings GameLinkSettings() = 0;
    virtual LinkSettings ListLinkSettings() = 0;

    // WM_APP+2. Posted: the frame owns the message from here and frees it if it cannot be
    // delivered (its window is gone).
    virtual void PostServerMessage(std::unique_ptr<CQZMessage> message) = 0;
    // WM_APP+0x12 with the reason; also sets the process-wide exiting flag. Posted.
    virtual void PostCommExit(CommExitReason reason) = 0;
    // The game link was lost: arm the reconnect timer and tell the open tables. Posted.
    virtual void PostLinkLost() = 0;
    // The network status check (its message box included). Blocks until it has run on the
    // GUI thread; false when the room has posted a notice and the client must stop.
    virtual bool CheckNetworkStatus() = 0;
    // A message box with the stop icon, owned by the frame; blocks until the player closes it.
    virtual void ShowErrorBox(const TString& text, const TString& caption) = 0;

    // The splash window; each posts and returns at once.
    virtual void ShowSplash() = 0;
    virtual void HideSplash() = 0;
    virtual void SetSplashStatus(int status) = 0;
};

// The start-up worker's view of the frame: its start-up checks, each run on the worker.
class StartupFrame : public ConnectionFrame {
public:
    // The settings and what the frame copies from them.
    virtual void LoadStartupSettings() = 0;
    // The software-version check: true when an upgrade is needed.
    virtual bool CheckForUpgrade() = 0;
    // The frame's start-up step (lobby, log-in dialog, replay): blocks until it has run on the
    // GUI thread (WM_APP+0x18).
    virtual void RunStartupStep() = 0;
    // The process-wide exiting flag.
    virtual bool IsExiting() = 0;
};
