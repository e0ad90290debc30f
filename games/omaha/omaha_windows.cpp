#include "games/omaha/omaha_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildOmahaTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                    GfxImageSet* images)
{
    if (gamewindows::IsFixedLimit(settings.gameCode))
        return gamewindows::Build<COmahaZevozOtructDlg>(host, settings, replay, images);
    return gamewindows::Build<COmahaTablePNLimitDlg>(host, settings, replay, images);
}
