#pragma once
// Menus addressed by command id: items, separators and drop-downs that can be inserted,
// removed, greyed and checked by id or by position, and shown as a pop-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

class QMenu;

namespace ui {

class Window;

class Menu {
public:
    enum : uint32_t { kChecked = 1, kGrayed = 2 };
    static constexpr uint32_t kNoCommand = 0;

    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void AppendItem(uint32_t id, std::string_view text, uint32_t flags = 0);
    void AppendSeparator();
    Menu& AppendSubmenu(std::string_view text, uint32_t flags = 0);
    // Position may equal the count (append); false beyond it.
    bool InsertItem(int position, uint32_t id, std::string_view text, uint32_t flags = 0);
    bool InsertSeparator(int position);
    bool DeleteItem(int position);
    // Removes the first item of this command here or in any drop-down.
    bool RemoveCommand(uint32_t id);

    int ItemCount() const { return int(m_items.size()); }
    // kNoCommand for separators, drop-downs and positions out of range.
    uint32_t ItemId(int position) const;
    bool IsSeparator(int position) const;
    Menu* Submenu(int position) const;
    std::string ItemText(int position) const;
    bool SetItemText(int position, std::string_view text);
    bool EnableItem(int position, bool enabled);
    bool IsItemEnabled(int position) const;

    // By command id, searched through drop-downs too; false when absent.
    bool EnableCommand(uint32_t id, bool enabled);
    bool CheckCommand(uint32_t id, bool checked);
    bool IsCommandChecked(uint32_t id) const;
    bool IsCommandEnabled(uint32_t id) const;
    bool HasCommand(uint32_t id) const;

    // Shows the menu at a screen point and returns the chosen command, kNoCommand when
    // dismissed. With an owner the command also runs the owner's OnCommand.
    uint32_t TrackPopup(Window* owner, Point screen) const;

    // Chooses in place of the person (tests); an empty hook shows real menus again.
    using TrackHook = std::function<uint32_t(const Menu&, Point)>;
    static void SetTrackHook(TrackHook hook);
    // The items as the pop-up shows them, into a Qt menu (a hook that shows the menu it took).
    void FillQMenu(QMenu& out) const;

private:
    struct Item {
        uint32_t id = kNoCommand;
        std::string text;
        uint32_t flags = 0;
        bool separator = false;
        std::unique_ptr<Menu> submenu;
    };
    Item* Find(uint32_t id);
    const Item* Find(uint32_t id) const;
    const Item* At(int position) const;
    Item* At(int position);

    friend struct MenuBuilder;
    std::vector<Item> m_items;
};

} // namespace ui
