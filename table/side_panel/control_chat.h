#pragma once
// One chat pane of a side panel: the dealer filter list, one history per filter entry (only
// the selected one shown), the input line. Lines come in already read from their messages;
// the pane decides which histories take them and in which formats.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/tstring.h"
#include "table/model/side_panel_rules.h"
#include "gfx/lobby_chat_ctrl.h"

class SidePanelHost;
namespace ui {
class ComboBox;
class EditBox;
class Font;
class Window;
} // namespace ui

class CControlChat {
public:
    // Control ids of a pane's controls, inside the panel.
    static constexpr uint32_t kFilterList = 1100;
    static constexpr uint32_t kFirstHistory = 1101;
    static constexpr uint32_t kInputLine = 1105;
    static constexpr char kLoggedOutText[] = "Log in to chat...";

    CControlChat(SidePanelHost& host, int32_t chatMode) : m_host(host), m_chatMode(chatMode) {}
    CControlChat(const CControlChat&) = delete;
    CControlChat& operator=(const CControlChat&) = delete;

    // Builds the controls hidden on the panel; Enter in the input line calls onSend.
    void Create(ui::Window* panel, const ui::Font* font, std::function<void()> onSend);

    // A player's line: every history but "Dealer Only"; the name in the own, flagged or other
    // name format, the text as typed.
    void AddChatLine(const TString& name, const TString& text, bool flagged = false);
    // A dealer or system line with its level; its tags are read.
    void AddText(const TString& text, int32_t level);

    void ShowPane(bool show);
    void SelectFilter(int filter);
    int Filter() const { return m_filter; }
    void EnableInput();
    void DisableInput();
    void HideInput();
    // The input line's text, which is then cleared.
    std::string TakeInput();

    int32_t ChatMode() const { return m_chatMode; }
    CLobbyChatCtrl* History(int filter) const;
    ui::ComboBox* FilterList() const { return m_list; }
    ui::EditBox* InputLine() const { return m_input; }

private:
    void AddTo(const sidepanel::Targets& targets, const std::function<void(CLobbyChatCtrl&)>& add);

    SidePanelHost& m_host;
    int32_t m_chatMode;
    int m_filter = sidepanel::kDefaultFilter;
    bool m_shown = false;
    ui::ComboBox* m_list = nullptr;
    std::array<CLobbyChatCtrl*, sidepanel::kFilterCount> m_histories = {};
    ui::EditBox* m_input = nullptr;
};
