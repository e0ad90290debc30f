#pragma once
// The 7 Card Stud windows that are built: fixed limit, and pot, half-pot or no limit, for
// the game letters S (7 Card Stud) and T (Stud Hi/Lo).
#include <memory>

#include "games/common/stand_in_window.h"
#include "games/stud/stud_table_dlg.h"

class C7CardZevozOtructDlg : public StandInBettingWindow<C7CardTableDlg> {
public:
    using StandInBettingWindow::StandInBettingWindow;
};

class C7CardTablePNLimitDlg : public StandInBettingWindow<C7CardTableDlg> {
public:
    using StandInBettingWindow::StandInBettingWindow;
};

// The stud window of a table's code: fixed limit for codes ending "ST", else pot, half-pot
// or no limit; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildStudTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                   GfxImageSet* images);
