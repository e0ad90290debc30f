#pragma once
// The buddy list's owner-drawn rows: the two group headers and one row per buddy, with the
// table and trophy icons, the name black when online and grey when not, and the buddy's tip
// after the mouse has rested on a row.
#include <functional>
#include <vector>

#include "community/core/buddy_book.h"
#include "gfx/tooltip.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/list_view.h"

class CBuddyListCtrl : public ui::ListView {
public:
    static constexpr uint32_t kTipDelayMs = 2000;
    static constexpr uint32_t kTipTimer = 1;
    static constexpr ui::ColorRef kSelected = ui::Rgb(209, 129, 63);
    static constexpr ui::ColorRef kOfflineName = ui::Rgb(120, 120, 120);
    static constexpr int kTableIconX = 3;
    static constexpr int kNameX = 22;
    static constexpr int kTourneyGap = 7;

    explicit CBuddyListCtrl(ui::Window* parent);
    ~CBuddyListCtrl() override;

    // The rows anew, keeping the selected buddy selected.
    void Fill(const std::vector<BuddyRow>& rows);
    // The buddy of a row; null for headers and rows that do not exist.
    const BuddyEntry* EntryAt(int item) const;
    const BuddyEntry* SelectedEntry() const { return EntryAt(SelectedItem()); }

    // A right click on a buddy row (selected first), with the screen point.
    std::function<void(const BuddyEntry&, ui::Point)> onContextMenu;
    // Delete on a buddy row.
    std::function<void()> onDeleteKey;

    CToolTip2& Tip() { return m_tip; }
    int HoverItem() const { return m_hover; }

    // Hover, the right click, and the tip's timer.
    bool OnMouse(const ui::MouseEvent& event) override;
    void OnTimer(uint32_t id) override;

protected:
    void DrawItem(ui::Dc& dc, int item, const ui::Rect& row) override;
    bool OnKey(const ui::KeyEvent& event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Hover(int item);

    std::vector<BuddyRow> m_rows;
    ui::Bitmap m_icons;
    CToolTip2 m_tip;
    int m_hover = -1;
};
