/*
 * Chooses the betting layer by game code: a fixed-limit code gets the first window, and every
 * other code falls through to the second.
 */
#include "games/badugi/badugi_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildBadugiTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images)
{
    if (gamewindows::IsFixedLimit(settings.gameCode))
        return gamewindows::Build<CBadugiZevozOtructDlg>(host, settings, replay, images);
    return gamewindows::Build<CBadugiTablePNLimitDlg>(host, settings, replay, images);
}
