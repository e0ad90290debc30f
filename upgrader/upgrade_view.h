#pragma once
// What the upgrade job tells its window. The job runs on its own thread: the window's side
// posts everything to the GUI thread, and only Box waits (until the player has closed it).
#include <string>

enum class UpgradeBar { kDownload = 1000, kInstall = 1003 };
enum class UpgradeBoxIcon { kNone, kStop, kInformation, kExclamation };

class UpgradeView {
public:
    virtual ~UpgradeView() = default;

    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetPercent(const std::string& text) = 0;
    virtual void ResetBar(UpgradeBar bar) = 0;
    virtual void SetRange(UpgradeBar bar, int count) = 0;
    virtual void StepBar(UpgradeBar bar) = 0;
    virtual void Box(const std::string& text, const std::string& caption, UpgradeBoxIcon icon) = 0;
    // The last call: failed when a log line was written (or a download failed).
    virtual void Finished(bool failed) = 0;
};
