#pragma once
// The Omaha windows that are built: fixed limit, and pot or no limit, for the game letters O
// (Omaha) and L (Omaha Hi/Lo).
#include <memory>

#include "games/common/stand_in_window.h"
#include "games/omaha/omaha_table_dlg.h"

class COmahaZevozOtructDlg : public StandInBettingWindow<COmahaTableDlg> {
public:
    using StandInBettingWindow::StandInBettingWindow;
};

class COmahaTablePNLimitDlg : public StandInBettingWindow<COmahaTableDlg> {
public:
    using StandInBettingWindow::StandInBettingWindow;
};

// The Omaha window of a table's code: fixed limit for codes ending "ST", pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildOmahaTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                    GfxImageSet* images);
