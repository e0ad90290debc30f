#pragma once
// The Hold'em windows that are built: fixed limit, and pot or no limit. Until the betting
// layers come they differ only in name and in their pre-action boxes (six or three); both
// keep the table's stand-in betting.
#include <memory>

#include "games/common/stand_in_window.h"
#include "games/holdem/holdem_table_dlg.h"

class CHoldemZevozOtructDlg : public StandInBettingWindow<CHoldemTableDlg> {
public:
    using StandInBettingWindow::StandInBettingWindow;
};

class CHoldemTablePNLimitDlg : public StandInBettingWindow<CHoldemTableDlg> {
public:
    using StandInBettingWindow::StandInBettingWindow;
};

// The Hold'em window of a table's code: fixed limit for codes ending "ST", pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildHoldemTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images);
