#pragma once
// The Hold'em windows that are built: fixed limit, and pot or no limit. Until the betting
// layers come they differ only in name; both keep the table core's stand-in betting.
#include <memory>

#include "games/holdem/holdem_table_dlg.h"

class CHoldemZevozOtructDlg : public CHoldemTableDlg {
public:
    using CHoldemTableDlg::CHoldemTableDlg;
    // No pre-action can be chosen yet, so the window may pop up at every turn.
    bool HasNoAdvanceAction() override { return true; }
    void OnUserAmount(int32_t, int32_t) override {}
};

class CHoldemTablePNLimitDlg : public CHoldemTableDlg {
public:
    using CHoldemTableDlg::CHoldemTableDlg;
    bool HasNoAdvanceAction() override { return true; }
    void OnUserAmount(int32_t, int32_t) override {}
};

// The Hold'em window of a table's code: fixed limit for codes ending "ST", pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildHoldemTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images);
