#pragma once
// Starting the upgrader when the client must be upgraded. A new upgrader may wait beside the
// old one; it is swapped in by one rename, so a failure leaves the old one in place.
#include "framework/tstring.h"
#include "protocol/connection_frame.h"

namespace ui {
class Window;
}

// Named as Linux programs are: no ".exe"; a new copy that arrived while the old one ran waits
// beside it as ".new" (the ".ex_" of the Windows build).
inline constexpr const char* kUpgraderProgram = "upgrader";
inline constexpr const char* kWaitingUpgrader = "upgrader.new";

// True in a build whose installed files the system's package manager upgrades: the upgrader
// cannot write the program folder there, so an upgrade the servers demand is left to it.
bool IsPackageManagedBuild();
inline constexpr const char* kPackageUpgradeText =
    "There is a newer version of software available. You must upgrade in order to proceed.\n"
    "Please install the newer version through your system's package manager.";

// Swaps a waiting upgrader in (made executable first), then starts the upgrader from the
// program folder, detached, with the argument in lower case as its one argument. False, after
// a box that names the program, when it could not be started.
bool LaunchUpgrader(const TString& argument, const ui::Window* owner);

// An upgrade the servers demand: in a package-managed build the player is told to use the
// package manager; a hard upgrade asks before the upgrader starts, a mandatory one does not.
// Over the splash while it is up. Other reasons: nothing.
void AskRequiredUpgrade(CommExitReason reason, bool packageManaged, const TString& upgraderArgument,
                        const ui::Window* owner);
