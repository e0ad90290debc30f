/*
 * Formats the all-ins line and shows it in a label on the table window; text goes in through Set,
 * which does nothing until Create has run.
 */
#include "games/betting/all_ins_label.h"

#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "table/model/table_route_rule.h"

namespace betting {

TString AllInsLine(bool show, int32_t tableType, const TString& allIns)
{
    if (!show || tableroute::IsTourney(tableType))
        return TString();
    return TString("All-ins: " + ToStd(allIns));
}

} // namespace betting

void AllInsLabel::Create(ui::Window* table)
{
    m_label = new CStaticLabel(table);
    m_label->CreateLabel(table, "", ui::Rect{595, 3, 670, 18}, 0, true, true, 0);
    const ui::Font* font = SharedFonts::Get(11);
    // Font 11 may be unavailable; the default then stands in.
    m_label->SetFont(font ? font : &ui::Font::Default());
    m_label->SetTextColor(SkinColors::Get(kSkinTblAllIn));
}

void AllInsLabel::Set(const TString& text)
{
    // The QPointer is null before Create and again once the label is destroyed.
    if (!m_label || m_label->LabelText() == ToStd(text))
        return;
    m_label->SetLabelText(ToStd(text));
    m_label->RedrawOnParent();
}
