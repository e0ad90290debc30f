#pragma once
// The Badugi windows that are built: fixed limit, and pot or no limit. Both answer the draw
// query from the "Draw when it's my turn" box or arm the Draw button, and F1 without an action
// button ticks that box.
#include <memory>

#include "games/badugi/badugi_table_dlg.h"
#include "games/common/stand_in_window.h"
#include "gfx/qz_button.h"

// The draw rows that both betting structures add to their betting layer.
template <class Betting>
class BadugiDrawBetting : public Betting {
public:
    using Betting::Betting;

    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& message) override
    {
        if (kind == QueryKind::kDraw && this->OnDrawQuery())
            return true;
        return Betting::ProcessBettingQuery(kind, message);
    }
    bool OnActionHotkey(int32_t index) override
    {
        const CQZNotifyButton* first = this->ActionButton(0);
        const bool firstShown = first && !first->isHidden();
        if (index == 0 && !firstShown && this->TogglePreSelect())
            return true;
        return Betting::OnActionHotkey(index);
    }
};

class CBadugiZevozOtructDlg : public BadugiDrawBetting<StandInBettingWindow<CBadugiTableDlg>> {
public:
    using BadugiDrawBetting::BadugiDrawBetting;
};

class CBadugiTablePNLimitDlg : public BadugiDrawBetting<StandInBettingWindow<CBadugiTableDlg>> {
public:
    using BadugiDrawBetting::BadugiDrawBetting;
};

// The Badugi window of a table's code: fixed limit for codes ending "ST", pot or no limit
// otherwise; built, its picture made and laid out. Null when that fails.
std::unique_ptr<CDialogTable> BuildBadugiTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images);
