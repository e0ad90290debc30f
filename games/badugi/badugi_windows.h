#pragma once
// The Badugi windows that are built: the game layer under the fixed-limit betting layer, and
// under the pot-, half-pot- and no-limit one. The draw's rows (the draw query answered from
// the "Draw when it's my turn" box or arming the Draw button, F1 without an action button on
// that box) are the game layer's betting hooks.
#include <memory>

#include "games/badugi/badugi_table_dlg.h"
#include "games/betting/fixed_limit_layer.h"
#include "games/betting/pot_limit_layer.h"

class CBadugiZevozOtructDlg : public FixedLimitLayer<CBadugiTableDlg> {
public:
    using FixedLimitLayer::FixedLimitLayer;
};

class CBadugiTablePNLimitDlg : public PotLimitLayer<CBadugiTableDlg> {
public:
    using PotLimitLayer::PotLimitLayer;
};

// The Badugi window of a table's code: fixed limit for codes ending "ST", pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildBadugiTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images);
