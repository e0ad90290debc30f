/*
 * Wraps a QTabBar and tells the parent of selection changes that do not come from these methods.
 * Inserting, deleting and selecting raise m_quiet around the Qt call, which is enough because
 * currentChanged is emitted before that call returns.
 */
#include "platform/ui/tab_strip.h"

#include <QTabBar>

#include "platform/ui/text_codec.h"

namespace ui {

TabStrip::TabStrip(Window* parent, uint32_t id) : Control(parent, id), m_bar(new QTabBar(this))
{
    m_bar->setExpanding(false);
    m_bar->setDrawBase(false);
    SetWidget(m_bar);
    // Qt reports every change of the current tab, also those the program makes.
    QObject::connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (!m_quiet)
            NotifyParent(kNotifySelChange);
    });
}

int TabStrip::InsertItem(int index, std::string_view text)
{
    // An index out of range appends: with 3 tabs, -1 and 7 both become 3.
    if (index < 0 || index > ItemCount())
        index = ItemCount();
    // The first tab inserted into an empty bar becomes current, which Qt reports as a change.
    m_quiet = true;
    const int at = m_bar->insertTab(index, ToQString(text));
    m_quiet = false;
    return at;
}

bool TabStrip::DeleteItem(int index)
{
    if (!Valid(index))
        return false;
    // Removing the current tab makes Qt select another one, so this is silenced too.
    m_quiet = true;
    m_bar->removeTab(index);
    m_quiet = false;
    return true;
}

void TabStrip::DeleteAllItems()
{
    m_quiet = true;
    while (m_bar->count() > 0)
        m_bar->removeTab(m_bar->count() - 1);
    m_quiet = false;
}

int TabStrip::ItemCount() const
{
    return m_bar->count();
}

std::string TabStrip::ItemText(int index) const
{
    return Valid(index) ? FromQString(m_bar->tabText(index)) : std::string();
}

bool TabStrip::SetItemText(int index, std::string_view text)
{
    if (!Valid(index))
        return false;
    m_bar->setTabText(index, ToQString(text));
    return true;
}

int TabStrip::CurSel() const
{
    return m_bar->currentIndex();
}

bool TabStrip::SetCurSel(int index)
{
    if (!Valid(index))
        return false;
    // The parent is not notified; a caller that needs its reaction must trigger it.
    m_quiet = true;
    m_bar->setCurrentIndex(index);
    m_quiet = false;
    return true;
}

} // namespace ui
