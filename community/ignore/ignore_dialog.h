#pragma once
// The "Ignore List" dialog: the ignored names, a name to add, and the buttons that let one
// or all of them chat again.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

class IgnoreList;
namespace ui {
class EditBox;
class ListBox;
class PushButton;
} // namespace ui

class CChatBan : public ui::Window {
public:
    static constexpr uint32_t kList = 1218;
    static constexpr uint32_t kName = 1219;
    static constexpr uint32_t kIgnore = 1220;
    static constexpr uint32_t kAllowPlayer = 1221;
    static constexpr uint32_t kAllowAll = 1222;
    static constexpr int kNameLimit = 12;

    // What the dialog tells the player: text and caption (the countdown box by default).
    using Notice = std::function<void(const std::string& text, const std::string& caption)>;

    CChatBan(ui::Window* owner, IgnoreList& list, Notice notice = {});
    ~CChatBan() override;

    // True while a dialog is open.
    static bool IsOpen();

    ui::ListBox* List() const { return m_list; }
    ui::EditBox* NameEdit() const { return m_name; }
    ui::PushButton* Button(uint32_t id) const;

    void IgnoreTypedName();
    void AllowSelected();
    void AllowAll();

protected:
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;

private:
    void UpdateButtons();

    IgnoreList& m_ignore;
    Notice m_notice;
    ui::ListBox* m_list = nullptr;
    ui::EditBox* m_name = nullptr;
    ui::PushButton* m_ignoreButton = nullptr;
    ui::PushButton* m_allowPlayer = nullptr;
    ui::PushButton* m_allowAll = nullptr;
};
