#include "platform/ui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/ui/text_codec.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

// A drop-down's entries as the menu holds them now.
void Fill(const Menu& menu, QMenu& out)
{
    out.clear();
    for (int i = 0; i < menu.ItemCount(); ++i) {
        if (menu.IsSeparator(i)) {
            out.addSeparator();
        } else if (Menu* sub = menu.Submenu(i)) {
            QMenu* child = out.addMenu(ToQString(menu.ItemText(i)));
            child->setEnabled(menu.IsItemEnabled(i));
            Fill(*sub, *child);
        } else {
            const uint32_t id = menu.ItemId(i);
            QAction* action = out.addAction(ToQString(menu.ItemText(i)));
            action->setData(QVariant::fromValue<uint32_t>(id));
            action->setEnabled(menu.IsItemEnabled(i));
            if (menu.IsCommandChecked(id)) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
}

} // namespace

MenuBar::MenuBar(Window& owner, Menu& menu) : m_owner(owner), m_menu(menu), m_bar(new QMenuBar(&owner))
{
    // No platform-wide bar: the bar belongs to the window, as the client area's coordinates
    // below it assume.
    m_bar->setNativeMenuBar(false);
    Rebuild();
    m_bar->show();
}

MenuBar::~MenuBar() = default; // the bar is the window's child and goes with it

int MenuBar::Height() const
{
    return m_bar->sizeHint().height();
}

void MenuBar::Rebuild()
{
    m_bar->clear();
    int dropDown = 0;
    for (int i = 0; i < m_menu.ItemCount(); ++i) {
        if (!m_menu.Submenu(i))
            continue;
        QMenu* popup = m_bar->addMenu(ToQString(m_menu.ItemText(i)));
        popup->setEnabled(m_menu.IsItemEnabled(i));
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, index = dropDown++, popup] {
            if (Menu* model = OpenPopup(index))
                Fill(*model, *popup);
        });
        const QPointer<Window> owner(&m_owner);
        QObject::connect(popup, &QMenu::triggered, popup, [this, owner](QAction* action) {
            if (owner)
                Choose(action->data().value<uint32_t>());
        });
        // Filled once now as well, so the bar's own size and a first look are right.
        if (Menu* model = m_menu.Submenu(i))
            Fill(*model, *popup);
    }
    m_bar->resize(m_owner.width(), Height());
}

Menu* MenuBar::OpenPopup(int index)
{
    int seen = 0;
    for (int i = 0; i < m_menu.ItemCount(); ++i) {
        Menu* popup = m_menu.Submenu(i);
        if (!popup)
            continue;
        if (seen++ != index)
            continue;
        if (m_openHook)
            m_openHook(index, *popup);
        return popup;
    }
    return nullptr;
}

bool MenuBar::Choose(uint32_t command)
{
    if (command == Menu::kNoCommand || !m_menu.HasCommand(command) || !m_menu.IsCommandEnabled(command))
        return false;
    m_owner.Command(command);
    return true;
}

} // namespace ui
