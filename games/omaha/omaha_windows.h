#pragma once
// The Omaha windows that are built: the game layer under the fixed-limit betting layer, and
// under the pot- and no-limit one, for the game letters O (Omaha) and L (Omaha Hi/Lo).
#include <memory>

#include "games/betting/fixed_limit_layer.h"
#include "games/betting/pot_limit_layer.h"
#include "games/omaha/omaha_table_dlg.h"

class COmahaZevozOtructDlg : public FixedLimitLayer<COmahaTableDlg> {
public:
    using FixedLimitLayer::FixedLimitLayer;
};

class COmahaTablePNLimitDlg : public PotLimitLayer<COmahaTableDlg> {
public:
    using PotLimitLayer::PotLimitLayer;
};

// The Omaha window of a table's code: fixed limit for the fixed-limit codes, pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildOmahaTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                    GfxImageSet* images);
