#pragma once
// Clear of the hand-history window. With archiving on every hand goes to an archive page; with
// it off the player chooses. The page is emptied only once its hands are safe in an archive, or
// when the player chose to delete them.
#include <functional>

// The confirmation's buttons.
enum class ClearAnswer { ArchiveAndClear = 1296, DeleteAndClear = 1297, Cancel = 2 };

enum class ClearResult {
    Clear, // empty the log and the page
    Cancelled, // nothing changes
    ArchiveFailed, // nothing changes; the player is told the hands were kept
};

// ask runs only when archiving is off; archive is the forced archive, true when it was written.
ClearResult DecideClear(bool archiving, const std::function<ClearAnswer()>& ask, const std::function<bool()>& archive);
