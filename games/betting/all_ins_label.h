#pragma once
// The fixed-limit tables' line "All-ins: N" at the top right: the all-ins the account has
// left, shown on ring tables while the player sits there.
#include <QPointer>

#include "framework/tstring.h"
#include "gfx/static_label.h"

namespace betting {
// The line's text: empty when hidden or at a tourney table (type 2 or 3).
TString AllInsLine(bool show, int32_t tableType, const TString& allIns);
} // namespace betting

class AllInsLabel {
public:
    void Create(ui::Window* table);
    // Redrawn only when the text changes.
    void Set(const TString& text);
    CStaticLabel* Label() const { return m_label; }

private:
    QPointer<CStaticLabel> m_label;
};
