/*
 * Decides whether the hand log may be emptied: the player is asked only with archiving off, and
 * without a chosen delete archive() must succeed first.
 */
#include "community/core/clear_decision.h"

ClearResult DecideClear(bool archiving, const std::function<ClearAnswer()>& ask, const std::function<bool()>& archive)
{
    if (!archiving) {
        switch (ask()) {
        case ClearAnswer::DeleteAndClear: return ClearResult::Clear;
        case ClearAnswer::ArchiveAndClear: break;
        case ClearAnswer::Cancel:
        default: return ClearResult::Cancelled;
        }
    }
    return archive() ? ClearResult::Clear : ClearResult::ArchiveFailed;
}
