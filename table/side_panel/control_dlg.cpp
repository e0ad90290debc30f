/*
 * Runs the options panel beside a table: chat panes by conversation name, a player profile, a
 * request for the host, and docking to the table window. Messages are routed by type and name to a
 * pane, which writes them even while hidden; m_current is the one pane that may be visible, and
 * only on the chat tab. Tab choices come back as a posted kTabMessage, and OnTabSelected() then
 * shows or hides the pane and the Send button. Login state is pushed into all panes at once. Moves
 * pass through OnMove(), with m_placing marking those the panel makes itself.
 */
#include "table/side_panel/control_dlg.h"

#include <climits>
#include <cstdlib>

#include "gfx/msg_box.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dc.h"
#include "protocol/message_field.h"
#include "protocol/message_types.h"
#include "table/table_layout.h"

namespace {

// The picture order has to match CControlBtnTab::Look, which indexes the array.
struct TabSpec {
    ui::Point at;
    std::array<GfxImageId, 3> pictures; // normal, pressed, selected
};
// A tab's number is its position here, so the order has to agree with kChatTab and kProfileTab.
constexpr std::array<TabSpec, 3> kTabs = {{
    {{2, 40}, {0x6000C, 0x6000D, 0x6000B}},
    {{106, 40}, {0x6000F, 0x60010, 0x6000E}},
    {{26, 65}, {0x60009, 0x6000A, 0x60008}},
}};
constexpr ui::Point kSendAt = {45, 420};
constexpr GfxImageId kSendFace = 0x60011;
constexpr GfxImageId kSendPressed = 0x60012;
constexpr ui::Rect kProfileRect = {6, 117, 203, 358};

// Falls back to the default font, so the result is never null and callers may dereference it.
const ui::Font* PanelFont()
{
    const ui::Font* font = SharedFonts::Get(11);
    return font ? font : &ui::Font::Default();
}

// QRect::right() is the last pixel inside, while these rectangles end one past it. Left 10 and
// width 100 give right 110, where QRect::right() would give 109.
sidepanel::Rect ToRect(const QRect& r)
{
    return sidepanel::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

CControlDlg::CControlDlg(SidePanelHost& host, bool lowResolution)
    : ui::Window(host.OwnerWindow(), ui::WindowKind::Tool), m_host(host),
      m_tabs([this](int tab, intptr_t param) { Post(kTabMessage, uintptr_t(tab), param); },
             [this] { AskForManager(); }),
      m_dock(lowResolution ? sidepanel::kFree : sidepanel::kRight), m_lowResolution(lowResolution)
{
    SetKeyPreview(true);
}

CControlDlg::~CControlDlg() = default;

bool CControlDlg::OnInitDialog()
{
    ui::Size size = kDefaultSize;
    GfxFrameRect frame{};
    if (m_host.Images() && m_host.Images()->GetFrameRect(kBackground, frame) == 0)
        size = ui::Size{frame.width, frame.height};
    SetClientSize(size);
    setFixedSize(size.cx, size.cy);
    for (int tab = 0; tab < int(kTabs.size()); ++tab) {
        auto* button =
            new CControlBtnTab(this, m_tabs, tab, m_host.Images(), kTabs[size_t(tab)].pictures, kTabs[size_t(tab)].at);
        m_tabs.AddTab(button);
    }
    m_profile = new CLobbyChatCtrl(this, 1106);
    m_profile->MoveTo(kProfileRect);
    m_profile->SetFont(*PanelFont());
    m_profile->Show(false);
    m_tabs.AddToGroup(sidepanel::kProfileTab, m_profile);
    m_send = new CQZNotifyButton();
    m_send->Create(m_host.Images(), kSendFace, kSendPressed, kSendAt, this);
    m_send->SetNotify(this, kSendMessage, kSendButton);
    m_send->Show(false);
    // Comes last, when the buttons and the profile group are known to the set. There may be no
    // pane yet, and OnTabSelected() accepts that.
    m_tabs.SelectTab(sidepanel::kChatTab);
    return true;
}

CControlChat* CControlDlg::Pane(const TString& name) const
{
    const auto it = m_panes.find(ToStd(name));
    return it == m_panes.end() ? nullptr : it->second.get();
}

// A known name keeps its pane and chat mode, and the chatMode passed is then ignored. A new pane
// starts with an empty title, so SetPaneTitle() belongs after this call.
void CControlDlg::AddChatPane(const TString& name, int32_t chatMode)
{
    const std::string key = ToStd(name);
    if (!m_panes.count(key)) {
        auto pane = std::make_unique<CControlChat>(m_host, chatMode);
        pane->Create(this, PanelFont(), [this] { SendChat(); });
        m_panes[key] = std::move(pane);
        m_titles[key] = TString();
    }
    SelectChatPane(name);
}

// Off the chat tab the new pane only becomes m_current, and OnTabSelected() shows it later. The
// login state is applied again at the end because a newly created pane starts with its input
// disabled.
void CControlDlg::SelectChatPane(const TString& name)
{
    m_host.OnPaneSelected(name);
    m_conversation = name;
    CControlChat* pane = Pane(name);
    if (pane && pane != m_current) {
        SetTitle(ToStd(m_titles[ToStd(name)]) + " Options");
        const bool chat = m_tabs.Selected() == sidepanel::kChatTab;
        if (m_current && chat) {
            m_current->ShowPane(false);
            ShowSendButton(false);
        }
        m_current = pane;
        if (chat) {
            m_current->ShowPane(true);
            // The button is hidden only when the player is logged in and chat is blocked. Logged
            // out it stays visible, and SendChat() refuses to send.
            ShowSendButton(!(IsChatBlocked() && m_host.IsLoggedIn()));
        }
    }
    if (m_host.IsLoggedIn())
        ApplyLoggedIn();
    else
        ApplyLoggedOut();
}

void CControlDlg::SetPaneTitle(const TString& name, const TString& title)
{
    m_titles[ToStd(name)] = title;
    SetTitle(ToStd(title) + " - Options");
}

bool CControlDlg::IsChatBlocked() const
{
    return sidepanel::IsChatBlocked(m_current != nullptr, m_host.IsCashierAvailable(),
                                    m_current ? m_current->ChatMode() : 0);
}

// The current pane's chat mode decides for all panes. The button is only ever hidden here; showing
// it again is left to SelectChatPane() and OnTabSelected().
void CControlDlg::ApplyLoggedIn()
{
    if (m_panes.empty() || !m_current)
        return;
    const bool blocked = IsChatBlocked();
    if (blocked)
        ShowSendButton(false);
    for (auto& [name, pane] : m_panes) {
        if (blocked)
            pane->HideInput();
        else
            pane->EnableInput();
    }
}

void CControlDlg::ApplyLoggedOut()
{
    for (auto& [name, pane] : m_panes)
        pane->DisableInput();
}

void CControlDlg::ShowSendButton(bool show)
{
    if (m_send)
        m_send->Show(show);
}

void CControlDlg::OnChatMessage(const CQZMessage& message)
{
    TString text, name;
    switch (message.Type()) {
    case msgtype::kTableChat: {
        // A line without text, or one that FilterChat() rejects, is dropped before the sender is
        // looked at.
        if (!message.Get("M", text) || !m_host.FilterChat(text))
            return;
        message.Get("N", name);
        // Lines with "A" are the room's own and are never ignored.
        TString announced;
        if (!message.Get("A", announced) && name != m_host.ScreenName() && m_host.IsPlayerIgnored(name))
            return;
        if (CControlChat* pane = Pane(message.Name()))
            pane->AddChatLine(name, text);
        return;
    }
    case msgtype::kDealerLine: {
        TString level;
        if (!message.Get("M", text) || !message.Get("L", level))
            return;
        // The level field has to be present, but one that cannot be read as a number counts as
        // level 0.
        if (CControlChat* pane = Pane(message.Name()))
            pane->AddText(text, ReadInt(message, "L", INT_MIN, INT_MAX).value_or(0));
        return;
    }
    case msgtype::kPlayerInfo: ShowProfile(message); return;
    default: return;
    }
}

void CControlDlg::AppendToPane(const TString& name, const TString& text, int32_t level)
{
    if (CControlChat* pane = Pane(name))
        pane->AddText(text, level);
}

void CControlDlg::ShowProfile(const CQZMessage& message)
{
    if (!m_profile)
        return;
    m_profile->Clear();
    const ui::CharFormat caption = m_host.TextFormat(SidePanelHost::kCaption);
    const ui::CharFormat value = m_host.TextFormat(SidePanelHost::kText);
    // Values are the players' own texts: shown as typed.
    for (const auto& [label, text] : sidepanel::ProfileLines(message)) {
        m_profile->Append(label, caption);
        m_profile->Append(ToStd(text) + "\r\n", value);
    }
    // kProfileSelection marks this selection as the panel's own, so that OnTabSelected() leaves
    // the timer running. When it fires, OnTimer() goes back to the chat tab.
    m_tabs.SelectTab(sidepanel::kProfileTab, kProfileSelection);
    SetTimer(kProfileTimer, sidepanel::kProfileMs);
}

// Enter in the input line, the Send button and the panel's own Enter key all end here. Each
// condition is tested before TakeInput(), which empties the line, so a refused send keeps what was
// typed.
void CControlDlg::SendChat()
{
    if (!m_host.IsLoggedIn() || !m_current || m_tabs.Selected() != sidepanel::kChatTab || IsChatBlocked())
        return;
    TString text(sidepanel::ChatToSend(m_current->TakeInput()));
    // The text is tested again after FilterChat() in case the filter leaves nothing of it.
    if (text.empty() || !m_host.FilterChat(text) || text.empty())
        return;
    m_host.SendChat(m_conversation, text);
}

// Does nothing without a lobby or while a manager chat is already open. The question carries
// kManagerAnswerMessage for the answer; no answer is read here.
void CControlDlg::AskForManager()
{
    if (!m_host.LobbyExists() || m_host.IsManagerChatOpen())
        return;
    ui::Window* owner = m_host.OwnerWindow();
    if (m_host.IsLoggedIn()) {
        QZMessageBox(owner ? owner : this, ToStd(m_host.ManagerPrompt()), "Contacting host ?", CQZMsgBox::kIconQuestion,
                     0, tablelayout::kManagerAnswerMessage, 0, CQZMsgBox::kYesNo);
    } else {
        QZMessageBox(this, "Please login before contacting manager...", "Login first", CQZMsgBox::kIconInformation);
    }
}

intptr_t CControlDlg::OnMessage(ui::Message& message)
{
    if (message.id == kTabMessage)
        OnTabSelected(int(message.wparam), message.lparam);
    else if (message.id == kSendMessage)
        SendChat();
    return 0;
}

void CControlDlg::OnTabSelected(int tab, intptr_t param)
{
    // The selection arrives after the profile started its timer: that one selection keeps it.
    if (param != kProfileSelection)
        KillTimer(kProfileTimer);
    if (!m_current)
        return;
    if (tab == sidepanel::kChatTab) {
        m_current->ShowPane(true);
        ShowSendButton(!(IsChatBlocked() && m_host.IsLoggedIn()));
    } else {
        m_current->ShowPane(false);
        ShowSendButton(false);
    }
}

void CControlDlg::OnTimer(uint32_t id)
{
    if (id != kProfileTimer)
        return;
    // One return per profile: without this the timer would keep switching to the chat tab.
    KillTimer(kProfileTimer);
    m_tabs.SelectTab(sidepanel::kChatTab);
}

void CControlDlg::OnCommand(uint32_t id)
{
    if (id == kSendButton)
        SendChat();
}

// The filter lists of all panes share one id, so the id cannot tell which pane changed. The
// current pane is taken, as only its list can be showing.
void CControlDlg::OnNotify(uint32_t id, uint32_t code)
{
    if (id != CControlChat::kFilterList || code != ui::kNotifySelChange || !m_current ||
        m_tabs.Selected() != sidepanel::kChatTab)
        return;
    if (ui::ComboBox* list = m_current->FilterList())
        m_current->SelectFilter(list->CurSel());
}

void CControlDlg::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    if (m_host.Images())
        m_host.Images()->DrawFrameAt(dc, kBackground, 0, 0);
}

bool CControlDlg::OnKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return false;
    // Up, Down and F1 to F4 go to the host even while the player is typing.
    const bool hotkey = event.key == ui::kKeyUp || event.key == ui::kKeyDown ||
                        (event.key >= ui::kKeyF1 && event.key <= ui::kKeyF1 + 3);
    if (hotkey) {
        m_host.ForwardKey(event);
        return true;
    }
    // Enter is taken on all tabs but sends only on the chat tab.
    if (event.key == ui::kKeyReturn) {
        if (m_tabs.Selected() == sidepanel::kChatTab)
            SendChat();
        return true;
    }
    return false;
}

// Closing only hides the panel, so its panes and their histories are kept for the next
// ShowBeside().
bool CControlDlg::OnClose()
{
    Show(false);
    return false;
}

// Only the top-left corner is used, as the panel's size is fixed. move() can lead straight back
// into OnMove(), which without m_placing would treat the panel's own move as a drag and dock
// again.
void CControlDlg::PlaceAt(const ui::Rect& rect)
{
    m_placing = true;
    move(rect.left, rect.top);
    m_placing = false;
}

void CControlDlg::OnMove(ui::Point)
{
    // Qt tells of a move after it happened: the new place is the proposed one.
    if (m_placing || !m_host.OwnerWindow() || !isVisible())
        return;
    const sidepanel::Rect table = ToRect(m_host.OwnerWindow()->frameGeometry());
    const sidepanel::Rect proposed = ToRect(frameGeometry());
    // The dock state goes in as well as the two rectangles, and the new state is stored before any
    // placing. If DockPanel() names a place, that one is final for this move.
    const sidepanel::DockMove move = sidepanel::DockPanel(proposed, table, m_dock);
    m_dock = move.state;
    if (move.place) {
        PlaceAt(ui::Rect{move.rect.left, move.rect.top, move.rect.right, move.rect.bottom});
        return;
    }
    // A docked panel stays at its edge.
    if (m_dock != sidepanel::kFree) {
        const sidepanel::Rect at = sidepanel::DockedRect(proposed, table, m_dock);
        // A panel already at its docked place is not moved again.
        if (!(at == proposed))
            PlaceAt(ui::Rect{at.left, at.top, at.right, at.bottom});
    }
}

// Called with the table's new rectangle; a free panel stays where it is.
void CControlDlg::FollowTable(const ui::Rect& table)
{
    if (m_dock == sidepanel::kFree)
        return;
    const sidepanel::Rect at = sidepanel::DockedRect(
        ToRect(frameGeometry()), sidepanel::Rect{table.left, table.top, table.right, table.bottom}, m_dock);
    PlaceAt(ui::Rect{at.left, at.top, at.right, at.bottom});
}

void CControlDlg::ShowBeside(const ui::Rect& table)
{
    // A visible panel keeps its place and is only raised. With a table's right edge at 800 and a
    // panel 210 wide, a docked panel opens at x 800, beside the table, and a free one on a
    // low-resolution screen at x 590, over it.
    if (!isVisible()) {
        const QRect own = frameGeometry();
        // A panel the player set free elsewhere on a larger screen comes back where he left it.
        if (m_dock == sidepanel::kFree && m_lowResolution)
            PlaceAt(ui::Rect{table.right - own.width(), table.top, table.right, table.top + own.height()});
        else if (m_dock != sidepanel::kFree)
            PlaceAt(ui::Rect{table.right, table.top, table.right + own.width(), table.top + own.height()});
    }
    Show();
    BringToFront();
}

void CControlDlg::OnActivate(bool active)
{
    if (!active)
        return;
    // Activating the panel also brings back a minimized table and tells the host which
    // conversation is in use.
    ui::Window* owner = m_host.OwnerWindow();
    if (owner && owner->isMinimized())
        owner->Restore();
    m_host.OnPaneSelected(m_conversation);
}
