#pragma once
// What lies across an edge of the account backdrop's panels: a dialog drawn on it lists none.
#include <QWidget>

#include <string>
#include <vector>

#include "shell/account_backdrop.h"

namespace shelltest {

// The direct children of the dialog that straddle a panel's top or bottom edge, with their rows.
inline std::vector<std::string> ControlsAcrossPanelEdges(const QWidget& dialog)
{
    std::vector<std::string> across;
    for (const QObject* child : dialog.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isHidden() || w->height() == 0)
            continue;
        const QRect r = w->geometry();
        if (account_backdrop::CrossesPanelEdge(r.top(), r.top() + r.height()))
            across.push_back(std::string(w->metaObject()->className()) + " at y " + std::to_string(r.top()) + "-" +
                             std::to_string(r.top() + r.height()));
    }
    return across;
}

// True when the widget lies wholly on the panel from top to bottom.
inline bool OnPanel(const QWidget& w, int top, int bottom)
{
    return w.geometry().top() >= top && w.geometry().top() + w.height() <= bottom;
}

} // namespace shelltest
