/*
 * Builds the Hold'em window by offering BuildEither the fixed-limit class first and the pot- and
 * no-limit class second.
 */
#include "games/holdem/holdem_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildHoldemTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images)
{
    return gamewindows::BuildEither<CHoldemZevozOtructDlg, CHoldemTablePNLimitDlg>(host, settings, replay, images);
}
