/*
 * Builds and runs the controls of one conversation: a filter list, a history per filter and an
 * input line. A line is written at once into each history its targets name, so changing the filter
 * only swaps which history is visible and rebuilds nothing. m_shown and m_filter together decide
 * that visibility, in ShowPane() and SelectFilter() alike. Create() has to come first; until then
 * the control pointers are null, and the methods that show, fill or read the controls test for
 * that.
 */
#include "table/side_panel/control_chat.h"

#include <QComboBox>
#include <QLineEdit>

#include "gfx/skin_style.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_box.h"
#include "table/side_panel/panel_host.h"

namespace {

// Panel pixels (left, top, right, bottom).
constexpr ui::Rect kFilterRect = {6, 105, 203, 205};
constexpr ui::Rect kHistoryRect = {6, 132, 203, 386};
constexpr ui::Rect kInputRect = {6, 395, 203, 415};

} // namespace

void CControlChat::Create(ui::Window* panel, const ui::Font* font, std::function<void()> onSend)
{
    m_list = new ui::ComboBox(panel, kFilterList);
    // A drop-down list: the rectangle's height is the open list's; the closed box is one row.
    m_list->MoveTo(ui::Rect{kFilterRect.left, kFilterRect.top, kFilterRect.right, kFilterRect.top + 22});
    for (const char* name : sidepanel::kFilterNames)
        m_list->AddString(name);
    m_list->SetCurSel(m_filter);
    StyleSkinField(m_list->Combo());
    for (int i = 0; i < sidepanel::kFilterCount; ++i) {
        auto* history = new CLobbyChatCtrl(panel, kFirstHistory + uint32_t(i));
        history->MoveTo(kHistoryRect);
        history->Show(false);
        m_histories[size_t(i)] = history;
    }
    m_input = new ui::EditBox(panel);
    m_input->MoveTo(kInputRect);
    m_input->Line()->setMaxLength(sidepanel::kChatInputLimit);
    m_input->Line()->setFrame(true);
    StyleSkinField(m_input->Line());
    // m_input is the connection's context object, so Qt drops the connection when it is destroyed.
    // An empty callback is allowed and does nothing.
    QObject::connect(m_input->Line(), &QLineEdit::returnPressed, m_input, [send = std::move(onSend)] {
        if (send)
            send();
    });
    if (font) {
        m_list->SetFont(*font);
        m_input->SetFont(*font);
        for (CLobbyChatCtrl* history : m_histories)
            history->SetFont(*font);
    }
    // A new pane starts with the logged-out text and a disabled line; EnableInput() has to be
    // called before the player can type.
    DisableInput();
    m_list->Show(false);
    m_input->Show(false);
}

CLobbyChatCtrl* CControlChat::History(int filter) const
{
    return filter >= 0 && filter < sidepanel::kFilterCount ? m_histories[size_t(filter)] : nullptr;
}

void CControlChat::AddTo(const sidepanel::Targets& targets, const std::function<void(CLobbyChatCtrl&)>& add)
{
    for (int i = 0; i < sidepanel::kFilterCount; ++i) {
        CLobbyChatCtrl* history = m_histories[size_t(i)];
        if (!targets[size_t(i)] || !history)
            continue;
        // Trimming comes before the append, and only in the histories that take the line.
        history->TrimPastTwoThirds();
        add(*history);
    }
}

void CControlChat::AddChatLine(const TString& name, const TString& text, bool flagged)
{
    // An empty name never counts as the player's own, even if the screen name is empty too. The
    // flagged format wins over the own one.
    const bool own = !name.empty() && name == m_host.ScreenName();
    const ui::CharFormat nameStyle = m_host.TextFormat(flagged ? SidePanelHost::kFlaggedName
                                                       : own   ? SidePanelHost::kOwnName
                                                               : SidePanelHost::kOtherName);
    const ui::CharFormat textStyle = m_host.TextFormat(SidePanelHost::kText);
    // A player's text is shown as typed: never read as markup.
    AddTo(sidepanel::ChatLineTargets(), [&](CLobbyChatCtrl& history) {
        history.Append(ToStd(name) + ": ", nameStyle);
        history.Append(ToStd(text) + "\r\n", textStyle);
    });
}

void CControlChat::AddText(const TString& text, int32_t level)
{
    const ui::CharFormat dealer = m_host.TextFormat(SidePanelHost::kDealer);
    const ui::CharFormat textStyle = m_host.TextFormat(SidePanelHost::kText);
    AddTo(sidepanel::DealerLineTargets(level), [&](CLobbyChatCtrl& history) {
        history.Append("D: ", dealer);
        history.AppendMarkup(ToStd(text) + "\r\n", textStyle);
    });
}

void CControlChat::ShowPane(bool show)
{
    m_shown = show;
    if (m_list)
        m_list->Show(show);
    for (int i = 0; i < sidepanel::kFilterCount; ++i)
        if (m_histories[size_t(i)])
            m_histories[size_t(i)]->Show(show && i == m_filter);
    bool input = show;
    // Only a logged-in player with blocked chat loses the line. Logged out it stays visible, so
    // that the disabled line can show its log-in text.
    if (show && m_host.IsLoggedIn() && sidepanel::IsChatBlocked(true, m_host.IsCashierAvailable(), m_chatMode))
        input = false;
    if (m_input)
        m_input->Show(input);
}

void CControlChat::SelectFilter(int filter)
{
    if (filter < 0 || filter >= sidepanel::kFilterCount)
        return;
    m_filter = filter;
    // When the list itself reported the change, CurSel() already equals filter and is not set
    // again.
    if (m_list && m_list->CurSel() != filter)
        m_list->SetCurSel(filter);
    for (int i = 0; i < sidepanel::kFilterCount; ++i)
        if (m_histories[size_t(i)])
            m_histories[size_t(i)]->Show(m_shown && i == filter);
    if (CLobbyChatCtrl* shown = History(filter))
        shown->ScrollToEnd();
}

void CControlChat::EnableInput()
{
    if (!m_input)
        return;
    // Clears the logged-out text, which is real text in the line and not a placeholder, and with
    // it whatever was typed.
    m_input->SetText("");
    m_input->Line()->setPlaceholderText(QString());
    m_input->setEnabled(true);
}

void CControlChat::DisableInput()
{
    if (!m_input)
        return;
    m_input->SetText(kLoggedOutText);
    m_input->setEnabled(false);
}

void CControlChat::HideInput()
{
    if (m_input)
        m_input->Show(false);
}

// The line is emptied whatever the caller then does with the text, so a caller checks first
// whether it may send.
std::string CControlChat::TakeInput()
{
    if (!m_input)
        return {};
    std::string text = m_input->Text();
    m_input->SetText("");
    return text;
}
