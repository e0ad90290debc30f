/*
 * Gives the shared builder both stud windows, the fixed-limit one first, the pot- and no-limit one
 * second.
 */
#include "games/stud/stud_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildStudTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                   GfxImageSet* images)
{
    return gamewindows::BuildEither<C7CardZevozOtructDlg, C7CardTablePNLimitDlg>(host, settings, replay, images);
}
