/*
 * Hands both Omaha window classes to the shared either-or builder, the fixed-limit one first and
 * the pot-limit one second.
 */
#include "games/omaha/omaha_windows.h"

#include "games/common/game_windows.h"

std::unique_ptr<CDialogTable> BuildOmahaTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                    GfxImageSet* images)
{
    return gamewindows::BuildEither<COmahaZevozOtructDlg, COmahaTablePNLimitDlg>(host, settings, replay, images);
}
