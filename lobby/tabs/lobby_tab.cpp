/*
 * Keeps a page's windows in a common group and one group per sub-view, and shows or hides the
 * common group together with the current sub-view's. The groups hold QPointers, so a window
 * destroyed elsewhere reads as null and is skipped.
 */
#include "lobby/tabs/lobby_tab.h"

#include "gfx/main_images.h"
#include "gfx/sheet_table.h"

bool CLobbyTab::Add(Group& group, ui::Window* window)
{
    // Entries of destroyed windows are not removed and still count towards the limit.
    if (!window || group.size() >= kMaxWindows)
        return false;
    group.emplace_back(window);
    return true;
}

bool CLobbyTab::AddCommon(ui::Window* window)
{
    return Add(m_common, window);
}

bool CLobbyTab::AddToSubView(int n, ui::Window* window)
{
    if (n < 0 || n >= kSubViews)
        return false;
    return Add(m_subViews[size_t(n)], window);
}

void CLobbyTab::SetVisible(Group& group, bool show)
{
    for (const QPointer<ui::Window>& window : group)
        if (window)
            window->setVisible(show && !window->StaysHidden());
}

void CLobbyTab::Show(bool subViewOnly)
{
    if (!subViewOnly)
        SetVisible(m_common, true);
    SetVisible(m_subViews[size_t(m_subView)], true);
    m_shown = true;
}

void CLobbyTab::Hide(bool subViewOnly)
{
    if (!subViewOnly)
        SetVisible(m_common, false);
    SetVisible(m_subViews[size_t(m_subView)], false);
    m_shown = false;
}

void CLobbyTab::SetSubView(int n, bool subViewOnly, ui::Window* repaint)
{
    if (n < 0 || n >= kSubViews)
        return;
    // A hidden page only records the number; its next Show uses it.
    if (n == m_subView || !m_shown) {
        m_subView = n;
        return;
    }
    // Hide works on m_subView, so it must run before the number changes.
    Hide(subViewOnly);
    m_subView = n;
    Show(subViewOnly);
    if (!repaint)
        return;
    // The page's area: the size of the tables page's picture, under the header and the tabs.
    GfxFrameRect frame{0, 0, 0, 0};
    if (GfxImageSet* images = GfxMainImages())
        images->GetFrameRect(MakeImageId(kSheetBackgrounds, 6), frame);
    // A picture 400 high gives the rows from 121 up to 521.
    repaint->Invalidate(ui::Rect{0, 121, frame.width, 121 + frame.height});
}
