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
    if (lstat(waiting.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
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
