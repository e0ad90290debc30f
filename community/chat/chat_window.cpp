/*
 * Keeps one chat pane per conversation name and shows a single pane at a time. m_panes owns the
 * panes, m_conversations tracks the order, caption and sending rules, and m_current points at the
 * pane on view, so opening, selecting and closing must keep the three in step. Incoming lines are
 * matched to a pane by the message's name. Outgoing text runs from Send through the gate, the
 * trimming and the filter to SendChat, and the panes reach the same services through the
 * SidePanelHost overrides.
 */
#include "community/chat/chat_window.h"

#include <QLineEdit>
#include <climits>

#include "gfx/lobby_chat_ctrl.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "protocol/message_field.h"
#include "protocol/message_sink.h"
#include "framework/brand_name.h"
#include "shell/char_formats.h"
#include "shell/skin_look.h"
#include "table/side_panel/control_chat.h"

namespace {

constexpr int kChatType = 30;
constexpr int kDealerType = 3;

} // namespace

C86ChatDlg::C86ChatDlg(Context context) : ui::Window(nullptr, ui::WindowKind::Tool), m_context(std::move(context))
{
    SetTitle(" Options");
    SetClientSize(kSize);
    m_send = new ui::PushButton(this, kSend, "Send");
    StyleSkinButton(m_send->QtButton());
    if (!m_context.refuse) {
        m_context.refuse = [this](const std::string& text) { ui::MessageBox(this, text, kBrandProductName); };
    }
    // SetClientSize ran before the button existed, so the layout is done once more here to place
    // it.
    OnSize(kSize);
}

// m_current is cleared first because it points into m_panes and would dangle after the clear.
C86ChatDlg::~C86ChatDlg()
{
    m_current = nullptr;
    m_panes.clear(); // their controls go with the window
}

CControlChat* C86ChatDlg::Pane(const TString& name) const
{
    const auto it = m_panes.find(ToStd(name));
    return it == m_panes.end() ? nullptr : it->second.get();
}

// Opening a name that already has a pane keeps that pane and its text and just selects it.
void C86ChatDlg::OpenConversation(const TString& name, int tableClass)
{
    const std::string key = ToStd(name);
    m_conversations.Open(key, tableClass);
    if (!m_panes.count(key)) {
        auto pane = std::make_unique<CControlChat>(static_cast<SidePanelHost&>(*this), tableClass);
        pane->Create(this, nullptr, [this] { Send(); });
        Layout(*pane);
        m_panes[key] = std::move(pane);
    }
    SelectConversation(name);
}

// The table is marked even when there is no pane for it or its pane is already showing.
void C86ChatDlg::SelectConversation(const TString& name)
{
    if (m_context.markTable)
        m_context.markTable(name);
    CControlChat* pane = Pane(name);
    // A window without a conversation here (a table still opening, a panel activated before
    // its pane) leaves the shown one, which would otherwise go blank.
    if (!pane || pane == m_current)
        return;
    m_conversations.Select(ToStd(name));
    SetTitle(m_conversations.Caption(ToStd(name)));
    if (m_current)
        m_current->ShowPane(false);
    m_current = pane;
    if (!m_current)
        return;
    m_current->ShowPane(true);
    if (m_current->FilterList())
        m_current->FilterList()->Show(false);
    // Applies the login state to all panes, which also gives a newly made pane its proper input
    // state.
    SetInputs(IsLoggedIn());
}

void C86ChatDlg::CloseConversation(const TString& name)
{
    // The pane shown is hidden whichever one closes, so the next shown never lies over it.
    if (m_current)
        m_current->ShowPane(false);
    // Also lets SelectConversation show the next pane again if it was the one just hidden;
    // otherwise it would return early, taking it for the current one.
    m_current = nullptr;
    const auto it = m_panes.find(ToStd(name));
    if (it != m_panes.end()) {
        // Must come before the erase, since the control pointers are read from the pane.
        DestroyPane(*it->second);
        m_panes.erase(it);
    }
    const std::optional<std::string> next = m_conversations.Close(ToStd(name));
    if (next)
        SelectConversation(TString(*next));
    else
        Show(false);
}

// The controls are children of the window, which lives on after a single conversation closes, so
// they are deleted here by hand.
void C86ChatDlg::DestroyPane(CControlChat& pane)
{
    for (int i = 0; i < 4; ++i)
        delete pane.History(i);
    delete pane.InputLine();
    delete pane.FilterList();
}

// A message lacking a needed field or naming an unknown pane is ignored. A dealer line whose L is
// not a readable number is added with level 0.
void C86ChatDlg::OnChatMessage(const CQZMessage& message)
{
    TString text, other;
    if (message.Type() == kChatType && message.Get("M", text) && message.Get("N", other)) {
        if (CControlChat* pane = Pane(message.Name()))
            pane->AddChatLine(other, text);
    } else if (message.Type() == kDealerType && message.Get("M", text) && message.Get("L", other)) {
        AppendToPane(message.Name(), text, ReadInt(message, "L", INT_MIN, INT_MAX).value_or(0));
    }
}

void C86ChatDlg::AppendToPane(const TString& name, const TString& text, int level)
{
    if (CControlChat* pane = Pane(name))
        pane->AddText(text, level);
}

void C86ChatDlg::EnableChatInput()
{
    SetInputs(true);
}

void C86ChatDlg::DisableChatInput()
{
    SetInputs(false);
}

void C86ChatDlg::SetInputs(bool loggedIn)
{
    for (auto& [name, pane] : m_panes) {
        if (loggedIn)
            pane->EnableInput();
        else
            pane->DisableInput();
    }
}

// The gate is asked before the input is taken, so a refused line is not removed by this method.
void C86ChatDlg::Send()
{
    using Gate = ChatConversations::SendGate;
    if (!m_current)
        return;
    const Gate gate = m_conversations.Gate(IsLoggedIn(), IsCashierAvailable());
    if (gate == Gate::kNothing)
        return;
    if (gate == Gate::kRefused) {
        m_context.refuse(ChatConversations::kRefusal);
        return;
    }
    std::string typed = m_current->TakeInput();
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    // Cuts the outer spaces: for "  hi all " first is 2 and the last non-space is at 7, so 6
    // characters from position 2 give "hi all".
    typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    TString text(typed);
    if (!FilterChat(text))
        return;
    SendChat(TString(m_conversations.Current()), text);
}

void C86ChatDlg::OnCommand(uint32_t id)
{
    if (id == kSend)
        Send();
}

// At the initial 342 by 143 the histories get 342 by 116 and share one rectangle, and the input is
// 292 wide at y 118. That leaves 3 pixels before the Send button at x 295.
void C86ChatDlg::Layout(CControlChat& pane)
{
    const int w = width(), h = height();
    for (int i = 0; i < 4; ++i)
        if (CLobbyChatCtrl* history = pane.History(i))
            history->MoveTo(ui::Rect::FromXywh(0, 0, w, h - 27));
    if (pane.InputLine())
        pane.InputLine()->MoveTo(ui::Rect::FromXywh(0, h - 25, w - 50, 23));
}

void C86ChatDlg::OnSize(ui::Size size)
{
    if (m_send)
        m_send->setGeometry(size.cx - 47, size.cy - 25, 45, 23);
    for (auto& [name, pane] : m_panes)
        Layout(*pane);
}

void C86ChatDlg::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    dc.FillRect(ClientRect(), kBackground);
}

bool C86ChatDlg::IsLoggedIn() const
{
    return m_context.loggedIn && m_context.loggedIn();
}

bool C86ChatDlg::IsCashierAvailable() const
{
    return m_context.realMoneyAccount && m_context.realMoneyAccount();
}

TString C86ChatDlg::ScreenName() const
{
    return m_context.screenName ? m_context.screenName() : TString();
}

ui::CharFormat C86ChatDlg::TextFormat(int format) const
{
    return ToCharFormat(GetChatCharFormat(format));
}

// Without a filter the text passes unchanged; false makes Send drop the line.
bool C86ChatDlg::FilterChat(TString& text)
{
    return !m_context.filter || m_context.filter(text);
}

bool C86ChatDlg::IsPlayerIgnored(const TString& name)
{
    return m_context.ignored && m_context.ignored(name);
}

// The conversation's name travels as the message's name, the same key OnChatMessage uses to find
// the pane.
void C86ChatDlg::SendChat(const TString& pane, const TString& text)
{
    if (!m_context.game)
        return;
    auto message = std::make_unique<CQZMessage>(kChatType, pane);
    message->Set("M", text);
    m_context.game->Send(std::move(message));
}
