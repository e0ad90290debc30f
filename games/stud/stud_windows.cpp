#include "games/stud/stud_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildStudTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                   GfxImageSet* images)
{
    if (gamewindows::IsFixedLimit(settings.gameCode))
        return gamewindows::Build<C7CardZevozOtructDlg>(host, settings, replay, images);
    return gamewindows::Build<C7CardTablePNLimitDlg>(host, settings, replay, images);
}
