#include "games/holdem/holdem_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildHoldemTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images)
{
    if (gamewindows::IsFixedLimit(settings.gameCode))
        return gamewindows::Build<CHoldemZevozOtructDlg>(host, settings, replay, images);
    return gamewindows::Build<CHoldemTablePNLimitDlg>(host, settings, replay, images);
}
