#pragma once
// The Hold'em windows that are built: the game layer under the fixed-limit betting layer,
// and under the pot- and no-limit one.
#include <memory>

#include "games/betting/fixed_limit_layer.h"
#include "games/betting/pot_limit_layer.h"
#include "games/holdem/holdem_table_dlg.h"

class CHoldemZevozOtructDlg : public FixedLimitLayer<CHoldemTableDlg> {
public:
    using FixedLimitLayer::FixedLimitLayer;
};

class CHoldemTablePNLimitDlg : public PotLimitLayer<CHoldemTableDlg> {
public:
    using PotLimitLayer::PotLimitLayer;
};

// The Hold'em window of a table's code: fixed limit for the fixed-limit codes, pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildHoldemTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images);
