/*
 * Installs a waiting upgrader if there is one, starts the program and reports failures to the
 * player or the log. AskRequiredUpgrade picks the route by exit reason and build kind and reaches
 * LaunchUpgrader only outside package-managed builds. A failed swap is only logged, and the start
 * then goes on with the upgrader already in place.
 */
#include "shell/upgrader_launch.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sys/folders.h"
#include "platform/sys/process.h"
#include "platform/ui/message_box.h"
#include "protocol/diagnostics.h"
#include "shell/brand_texts.h"
#include "shell/splash_window.h"

bool IsPackageManagedBuild()
{
#ifdef FP_PACKAGE_MANAGED
    return true;
#else
    return false;
#endif
}

namespace {

void LogLaunch(const std::string& text)
{
    NetworkLog(TString(text));
}

// The waiting file becomes the upgrader in one step; on any failure the old one stays.
void SwapInWaitingUpgrader(const std::string& waiting, const std::string& program)
{
    struct stat st {};
    // No waiting file is a normal case and ends silently. lstat does not follow a symbolic link,
    // so a link is not taken for a regular file and stays where it is.
    if (lstat(waiting.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // Keeps the permission bits and adds read and execute for all plus write for the owner: 0664
    // becomes 0775. The mask removes the file-type bits that st_mode also carries. This precedes
    // the rename so that the program's name does not come to stand for a file that cannot be run.
    if (chmod(waiting.c_str(), (st.st_mode & 07777) | 0755) != 0) {
        LogLaunch("Upgrader: the waiting copy cannot be made executable: " + std::string(std::strerror(errno)));
        return;
    }
    if (std::rename(waiting.c_str(), program.c_str()) != 0)
        LogLaunch("Upgrader: the waiting copy cannot replace the old one: " + std::string(std::strerror(errno)));
}

} // namespace

bool LaunchUpgrader(const TString& argument, const ui::Window* owner)
{
    const std::string folder = platform::ProgramFolder();
    const std::string program = folder + "/" + kUpgraderProgram;
    // Has to happen before the start below, or the old upgrader would run once more.
    SwapInWaitingUpgrader(folder + "/" + kWaitingUpgrader, program);

    const TString lower = TString::ToLower(argument);
    std::string error;
    if (platform::StartDetached(program, {ToStd(lower)}, folder, &error))
        return true;
    LogLaunch("Upgrader: cannot start " + program + ": " + error);
    const TString& brand = Brand().productName;
    ui::MessageBox(owner, "The upgrade program could not be started:\n" + program + "\n" + error,
                   std::string_view(brand.c_str(), brand.length()), ui::Buttons::Ok, ui::Icon::Stop);
    return false;
}

void AskRequiredUpgrade(CommExitReason reason, bool packageManaged, const TString& upgraderArgument,
                        const ui::Window* owner)
{
    const bool upgrade = reason == CommExitReason::kHardUpgrade || reason == CommExitReason::kMandatoryUpgrade;
    // Tested before the single reasons: further down, a hard or mandatory upgrade would start the
    // upgrader in a package-managed build too.
    if (upgrade && packageManaged) {
        // The installed program folder is not the player's to write: the upgrader would only fail.
        if (GetSplashWindow())
            SplashMessageBox(kPackageUpgradeText, "Upgrade required", ui::Buttons::Ok, ui::Icon::Stop);
        else
            ui::MessageBox(owner, kPackageUpgradeText, "Upgrade required", ui::Buttons::Ok, ui::Icon::Stop);
    } else if (reason == CommExitReason::kHardUpgrade) {
        constexpr const char* kText =
            "There is a newer version of software available. You must upgrade in order to proceed.\n"
            "Would you like to upgrade now?";
        bool yes;
        // The splash's box returns a plain int and the ordinary one an Answer, hence the cast in
        // one branch only.
        if (GetSplashWindow())
            yes =
                SplashMessageBox(kText, "Upgrade required", ui::Buttons::YesNo, ui::Icon::Stop) == int(ui::Answer::Yes);
        else
            yes =
                ui::MessageBox(owner, kText, "Upgrade required", ui::Buttons::YesNo, ui::Icon::Stop) == ui::Answer::Yes;
        if (yes)
            LaunchUpgrader(upgraderArgument, owner);
    } else if (reason == CommExitReason::kMandatoryUpgrade) {
        // The result can be dropped because LaunchUpgrader has already told the player about a
        // failure.
        LaunchUpgrader(upgraderArgument, owner);
    }
}
