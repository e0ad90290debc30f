#pragma once
// The notes editor's list of saved notes, in the order the editor gives (sorted without regard
// to case, so that its rows and the editor's names share their indices). Resting the mouse on a name shows that note's
// text in a tooltip just below the entry, once the entry has stayed the same for the
// tooltip's delay.
#include <functional>
#include <string>

#include "gfx/tooltip.h"
#include "platform/ui/list_box.h"

class CPlayerNoteList : public ui::ListBox {
public:
    static constexpr uint32_t kTipDelayMs = 2000;
    static constexpr uint32_t kTipTimer = 1;

    // noteText: the saved text of a note by its name.
    CPlayerNoteList(ui::Window* parent, uint32_t id, std::function<std::string(const std::string&)> noteText);

    const CToolTip2& Tip() const { return m_tip; }

    // Lines of at most width characters, broken at blanks where one is near, for the tooltip.
    static std::string WrapForTip(const std::string& text, size_t width = 60);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnTimer(uint32_t id) override;

private:
    void OnMouseMove(ui::Point viewportPoint);
    void OnMouseLeave();
    ui::Point BelowEntry(int index) const;

    std::function<std::string(const std::string&)> m_noteText;
    CToolTip2 m_tip;
    int m_tipEntry = -1;
};
