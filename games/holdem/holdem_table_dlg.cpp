/*
 * Instantiates the Hold'em hole-card window once, to match the header's extern template.
 */
#include "games/holdem/holdem_table_dlg.h"

#include "games/common/hole_card_table_dlg_impl.h"

template class HoleCardTableDlg<HoldemCards>;
