#pragma once
// The 7 Card Stud windows that are built: the game layer under the fixed-limit betting layer,
// and under the pot-, half-pot- and no-limit one, for the game letters S (7 Card Stud) and
// T (Stud Hi/Lo).
#include <memory>

#include "games/betting/fixed_limit_layer.h"
#include "games/betting/pot_limit_layer.h"
#include "games/stud/stud_table_dlg.h"

class C7CardZevozOtructDlg : public FixedLimitLayer<C7CardTableDlg> {
public:
    using FixedLimitLayer::FixedLimitLayer;
};

class C7CardTablePNLimitDlg : public PotLimitLayer<C7CardTableDlg> {
public:
    using PotLimitLayer::PotLimitLayer;
};

// The stud window of a table's code: fixed limit for the fixed-limit codes, else pot,
// half-pot or no limit; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildStudTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                   GfxImageSet* images);
