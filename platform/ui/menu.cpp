/*
 * Holds a menu as a tree of commands, separators and owned submenus, and turns it into a QMenu
 * when it is shown. Entries are edited either by position, within one level, or by command id,
 * which searches the submenus as well. TrackPopup shows the tree, or asks a process-wide hook to
 * choose instead, then checks the chosen id against the tree and passes it to the owner window.
 * Enabled and checked states live in the item flags, and each QMenu is filled from them anew.
 */
#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <mutex>

#include "platform/ui/modal_dialog.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

// Guards g_trackHook, which is shared by all menus and may be set and read from different threads.
std::mutex g_hookMutex;
Menu::TrackHook g_trackHook;

} // namespace

// Copies the tree level by level. The recursion ends because each submenu is owned by its one
// item, so the tree cannot loop.
struct MenuBuilder {
    static void Fill(const Menu& menu, QMenu& out)
    {
        for (const Menu::Item& item : menu.m_items) {
            if (item.separator) {
                out.addSeparator();
            } else if (item.submenu) {
                QMenu* sub = out.addMenu(ToQString(item.text));
                sub->setEnabled(!(item.flags & Menu::kGrayed));
                Fill(*item.submenu, *sub);
            } else {
                QAction* action = out.addAction(ToQString(item.text));
                // The id travels with the action; TrackPopup reads it back as the same type to
                // learn what was chosen.
                action->setData(QVariant::fromValue<uint32_t>(item.id));
                action->setEnabled(!(item.flags & Menu::kGrayed));
                // Choosing a checked entry toggles only this QAction. The Menu's own flag stays
                // until CheckCommand changes it.
                if (item.flags & Menu::kChecked) {
                    action->setCheckable(true);
                    action->setChecked(true);
                }
            }
        }
    }
};

void Menu::AppendItem(uint32_t id, std::string_view text, uint32_t flags)
{
    InsertItem(ItemCount(), id, text, flags);
}

void Menu::AppendSeparator()
{
    InsertSeparator(ItemCount());
}

Menu& Menu::AppendSubmenu(std::string_view text, uint32_t flags)
{
    Item item;
    item.text = std::string(text);
    item.flags = flags;
    item.submenu = std::make_unique<Menu>();
    m_items.push_back(std::move(item));
    // The submenu is allocated on its own, so this reference survives later growth of m_items. It
    // ends when the item is deleted.
    return *m_items.back().submenu;
}

bool Menu::InsertItem(int position, uint32_t id, std::string_view text, uint32_t flags)
{
    // A position equal to the count is valid and appends, which AppendItem relies on.
    if (position < 0 || position > ItemCount())
        return false;
    Item item;
    item.id = id;
    item.text = std::string(text);
    item.flags = flags;
    m_items.insert(m_items.begin() + position, std::move(item));
    return true;
}

bool Menu::InsertSeparator(int position)
{
    if (position < 0 || position > ItemCount())
        return false;
    Item item;
    item.separator = true;
    m_items.insert(m_items.begin() + position, std::move(item));
    return true;
}

bool Menu::DeleteItem(int position)
{
    if (position < 0 || position >= ItemCount())
        return false;
    m_items.erase(m_items.begin() + position);
    return true;
}

// Removes the first match, going down into each submenu as it is reached. It returns straight
// after erasing, so shifted indexes and the stale item reference are not used. A submenu left
// empty stays in place.
bool Menu::RemoveCommand(uint32_t id)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (!item.separator && !item.submenu && item.id == id) {
            m_items.erase(m_items.begin() + long(i));
            return true;
        }
        if (item.submenu && item.submenu->RemoveCommand(id))
            return true;
    }
    return false;
}

// The pointer lasts only until entries are next inserted or removed at this level.
const Menu::Item* Menu::At(int position) const
{
    return (position >= 0 && position < ItemCount()) ? &m_items[size_t(position)] : nullptr;
}

Menu::Item* Menu::At(int position)
{
    return (position >= 0 && position < ItemCount()) ? &m_items[size_t(position)] : nullptr;
}

// Separators, submenus and positions outside the menu all answer kNoCommand.
uint32_t Menu::ItemId(int position) const
{
    const Item* item = At(position);
    return (item && !item->separator && !item->submenu) ? item->id : kNoCommand;
}

bool Menu::IsSeparator(int position) const
{
    const Item* item = At(position);
    return item && item->separator;
}

Menu* Menu::Submenu(int position) const
{
    const Item* item = At(position);
    return item ? item->submenu.get() : nullptr;
}

std::string Menu::ItemText(int position) const
{
    const Item* item = At(position);
    return item ? item->text : std::string();
}

bool Menu::SetItemText(int position, std::string_view text)
{
    Item* item = At(position);
    if (!item || item->separator)
        return false;
    item->text = std::string(text);
    return true;
}

// Also greys whole submenus, which EnableCommand cannot reach because Find passes over their
// entries.
bool Menu::EnableItem(int position, bool enabled)
{
    Item* item = At(position);
    if (!item)
        return false;
    item->flags = enabled ? (item->flags & ~kGrayed) : (item->flags | kGrayed);
    return true;
}

bool Menu::IsItemEnabled(int position) const
{
    const Item* item = At(position);
    return item && !(item->flags & kGrayed);
}

// Shares the const search; casting const away is valid because this object is not const here.
Menu::Item* Menu::Find(uint32_t id)
{
    return const_cast<Item*>(static_cast<const Menu*>(this)->Find(id));
}

// Searches in display order, entering a submenu before the entries below it, so the first of
// several equal ids wins.
const Menu::Item* Menu::Find(uint32_t id) const
{
    for (const Item& item : m_items) {
        if (!item.separator && !item.submenu && item.id == id)
            return &item;
        if (item.submenu) {
            if (const Item* found = item.submenu->Find(id))
                return found;
        }
    }
    return nullptr;
}

bool Menu::EnableCommand(uint32_t id, bool enabled)
{
    Item* item = Find(id);
    if (!item)
        return false;
    item->flags = enabled ? (item->flags & ~kGrayed) : (item->flags | kGrayed);
    return true;
}

bool Menu::CheckCommand(uint32_t id, bool checked)
{
    Item* item = Find(id);
    if (!item)
        return false;
    item->flags = checked ? (item->flags | kChecked) : (item->flags & ~kChecked);
    return true;
}

bool Menu::IsCommandChecked(uint32_t id) const
{
    const Item* item = Find(id);
    return item && (item->flags & kChecked);
}

// Reads the command's own flag only; a greyed submenu above it does not count.
bool Menu::IsCommandEnabled(uint32_t id) const
{
    const Item* item = Find(id);
    return item && !(item->flags & kGrayed);
}

bool Menu::HasCommand(uint32_t id) const
{
    return Find(id) != nullptr;
}

void Menu::FillQMenu(QMenu& out) const
{
    MenuBuilder::Fill(*this, out);
}

// An empty hook brings the Qt popup back.
void Menu::SetTrackHook(TrackHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_trackHook = std::move(hook);
}

// Returns the chosen id, or kNoCommand when nothing was chosen, the choice is greyed or the owner
// was destroyed meanwhile. Without a hook, a call off the GUI thread or in offscreen mode chooses
// nothing.
uint32_t Menu::TrackPopup(Window* owner, Point screen) const
{
    TrackHook hook;
    {
        // Copied under the lock and called after it is released, so a hook may call SetTrackHook
        // itself without a deadlock.
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_trackHook;
    }
    // The popup's loop may destroy the owner, and this menu with it: then nothing is chosen
    // and nothing here is touched again.
    const QPointer<Window> alive(owner);
    uint32_t chosen = kNoCommand;
    if (hook) {
        chosen = hook(*this, screen);
    } else if (IsGuiThread() && !IsOffscreen()) {
        ModalDialog<QMenu> menu(owner);
        MenuBuilder::Fill(*this, *menu.Get());
        QAction* action = menu->exec(QPoint(screen.x, screen.y));
        // The action belongs to the QMenu, so its data is read only after this check. A dismissed
        // popup gives a null action.
        if (!menu)
            return kNoCommand;
        if (action)
            chosen = action->data().value<uint32_t>();
    }
    // Must come before IsCommandEnabled, which reads this menu's items.
    if (owner && !alive)
        return kNoCommand;
    // A greyed or vanished command is never run.
    if (chosen != kNoCommand && !IsCommandEnabled(chosen))
        chosen = kNoCommand;
    // Running the command may destroy the owner and this menu, so only the local id is used
    // afterwards. Without an owner the caller has to act on the returned id.
    if (chosen != kNoCommand && owner)
        owner->Command(chosen);
    return chosen;
}

} // namespace ui
