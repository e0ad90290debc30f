/*
 * Runs the lobby's chat tab by turning typed lines into lobby chat messages and incoming ones into
 * formatted history lines. The controls live on a Panel child window, which passes button commands
 * to the page or up to the lobby. Outgoing text passes the login check, ChatToSend and the word
 * filter before it reaches the game link, while incoming messages go from OnServerMessage to
 * OnChat or OnMessageOfTheDay. Client state is reached through the callbacks in LobbyChatContext.
 * Create must run before the controls can be used, and most handlers simply return while their
 * control is missing.
 */
#include "community/chat/chat_page.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <optional>

#include "gfx/lobby_chat_ctrl.h"
#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "gfx/static_label.h"
#include "lobby/core/lobby_chat_rules.h"
#include "lobby/tabs/lobby_page_host.h"
#include "gfx/msg_box.h"
#include "shell/web/web_dialog.h"
#include "platform/ui/edit_box.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "shell/char_formats.h"
#include "shell/community_tools.h"
#include "shell/main_frame.h"
#include "table/model/side_panel_rules.h"
#include "protocol/message_field.h"

namespace {

// Lobby client coordinates of the page's controls; the panel that holds them starts at
// kOrigin so the page's picture shows around it.
constexpr ui::Point kOrigin{40, 180};
// Converted by Local, this becomes {4, 5, 214, 260} within the panel.
constexpr ui::Rect kStatus{44, 185, 254, 440};
constexpr ui::Rect kHistory{307, 180, 756, 481};
constexpr ui::Rect kInput{307, 495, 627, 515};
constexpr ui::Point kSend{638, 491};
constexpr ui::Point kHelp{40, 452};
// Its top left corner must equal kOrigin. Local subtracts kOrigin, so moving one without the other
// would shift every control on the page.
constexpr ui::Rect kPanel{40, 180, 760, 520};

// The shared formats by role, as the tables' chat uses them: the room's announcements in the
// flagged-name format.
constexpr int kAnnounceName = 1, kOwnName = 4, kOtherName = 2, kText = 0, kMarkup = 0;

// Turns lobby coordinates into panel coordinates: kInput {307, 495, 627, 515} becomes {267, 315,
// 587, 335}, with its size of 320 by 20 unchanged.
ui::Rect Local(const ui::Rect& r)
{
    return {r.left - kOrigin.x, r.top - kOrigin.y, r.right - kOrigin.x, r.bottom - kOrigin.y};
}

// The same shift for a button's corner: kSend {638, 491} becomes {598, 311}.
ui::Point Local(ui::Point p)
{
    return {p.x - kOrigin.x, p.y - kOrigin.y};
}

} // namespace

// Holds the page's controls over the lobby's picture and takes their commands.
class CLobbyWelcomeTab::Panel : public ui::Window {
public:
    Panel(ui::Window* owner, CLobbyWelcomeTab& page) : ui::Window(owner, ui::WindowKind::Child), m_page(page) {}

protected:
    // Send is handled here and goes no further. Other ids are passed to the parent window, and the
    // help id does both: it ends the blinking and still travels on.
    void OnCommand(uint32_t id) override
    {
        if (id == kSendButton) {
            m_page.SendChat();
            return;
        }
        // The help button opens the lobby's help menu: the lobby has the command.
        if (id == kHelpButton)
            m_page.StopHelpBlink();
        if (auto* lobby = dynamic_cast<ui::Window*>(parentWidget()))
            lobby->Command(id);
    }

private:
    // A plain reference is enough because the page's destructor deletes the panel, so the panel
    // does not outlive its page.
    CLobbyWelcomeTab& m_page;
};

// The callbacks look up the main frame at each call instead of keeping it, so they can run while
// there is none. They then report logged out, an empty name, unfiltered text, nobody ignored and
// no manager chat.
LobbyChatContext LobbyChatContext::FromFrame()
{
    LobbyChatContext c;
    c.game = &GameLinkSink();
    c.loggedIn = [] { return GetMainFrame() && GetMainFrame()->Account().loggedIn; };
    c.screenName = [] { return GetMainFrame() ? ToStd(GetMainFrame()->Account().screenName) : std::string(); };
    // The copy is made first so that the text comes back unchanged when there is no frame to
    // filter it.
    c.filter = [](std::string_view text) {
        std::string out(text);
        if (GetMainFrame())
            GetMainFrame()->Tools().Chat().FilterChatText(text, out, 1);
        return out;
    };
    c.ignored = [](std::string_view name) {
        return GetMainFrame() && GetMainFrame()->Tools().IgnoredPlayers().IsPlayerIgnored(name);
    };
    c.managerChat = []() -> CommunityManagerChat* {
        return GetMainFrame() ? &GetMainFrame()->Tools().ManagerChat() : nullptr;
    };
    return c;
}

// The lobby's factory for this page. The lambda may hold the web dialog by reference because
// RegisterWebCommands calls it on the spot and does not store it.
std::unique_ptr<CLobbyTab> CLobbyWelcomeTab::Make(LobbyPageHost& host)
{
    auto page = std::make_unique<CLobbyWelcomeTab>(host.PageParent(), LobbyChatContext::FromFrame());
    page->Create();
    if (CMainFrame* frame = GetMainFrame())
        page->RegisterWebCommands(
            [&web = frame->WebDialog()](const std::string& address, ClientCommandHandler handler) {
                return web.RegisterClientCommand(address, std::move(handler));
            });
    return page;
}

void CLobbyWelcomeTab::RegisterWebCommands(const WebCommandSink& add)
{
    // The pages may call after the lobby went: the handlers hold nothing of the page.
    QPointer<ui::Window> owner(m_owner);
    // Copied by value so that the handlers use their own callbacks and never reach through the
    // page.
    const LobbyChatContext context = m_context;
    // Does nothing without an owner window, tools and a login. An open session is just brought up,
    // otherwise the user is asked first, and the answer comes back as kContactingHostReply, which
    // OnPageCommand turns into the request.
    add("client:manager_chat:open", [owner, context](const std::string&, const ClientUrlParams&) {
        CommunityManagerChat* tools = context.managerChat ? context.managerChat() : nullptr;
        if (owner && tools && context.loggedIn && context.loggedIn() && tools->IsManagerChatOpen())
            tools->ShowManagerChat();
        else if (owner && tools && context.loggedIn && context.loggedIn())
            QZMessageBox(owner, "Contacting host ?", "Manager Chat", CQZMsgBox::kIconInformation, 30,
                         kContactingHostReply, 0, CQZMsgBox::kOkCancel, true);
        // The command counts as handled even when nothing was shown.
        return true;
    });
    // Needs neither a login nor a living owner. An open session is ended before the hiding, and
    // the hiding happens even if no session was open.
    add("client:manager_chat:close", [context](const std::string&, const ClientUrlParams&) {
        if (CommunityManagerChat* tools = context.managerChat ? context.managerChat() : nullptr) {
            if (tools->IsManagerChatOpen())
                tools->ManagerChatSessionClosed();
            tools->HideManagerChat();
        }
        return true;
    });
}

CLobbyWelcomeTab::CLobbyWelcomeTab(ui::Window* owner, LobbyChatContext context)
    : m_owner(owner), m_context(std::move(context))
{}

// If the owner window has already destroyed the panel, the QPointer is null and the delete does
// nothing. Deleting the panel takes its child controls with it.
CLobbyWelcomeTab::~CLobbyWelcomeTab()
{
    delete m_panel.data();
}

// A second call returns at once while the panel exists, so the controls are not built twice.
// Positions go through Local because the controls are children of the panel, not of the lobby.
void CLobbyWelcomeTab::Create()
{
    if (m_panel)
        return;
    m_panel = new Panel(m_owner, *this);
    m_panel->MoveTo(kPanel);
    m_panel->hide();
    AddCommon(m_panel);

    m_status = new CStaticLabel(m_panel);
    m_status->SetFont(SharedFonts::Get(1));
    m_status->SetTextColor(SkinColors::Get(kSkinLbyPlayerName));
    m_status->SetFormat(ui::kDtWordBreak);
    m_status->CreateLabel(m_panel, "Connecting...", Local(kStatus), 0, true, true,
                          SkinColors::Get(kSkinLbyPlayerNameShadow));

    m_history = new CLobbyChatCtrl(m_panel, 0);
    m_history->MoveTo(Local(kHistory));
    m_history->Show();

    m_input = new ui::EditBox(m_panel);
    m_input->MoveTo(Local(kInput));
    m_input->Line()->setMaxLength(kInputLimit);
    StyleSkinField(m_input->Line());
    // The panel is the connection's context object, so Qt drops the connection with it and the
    // captured page pointer is not used afterwards.
    QObject::connect(m_input->Line(), &QLineEdit::returnPressed, m_panel, [this] { SendChat(); });
    m_input->Show();
    // Must follow the creation of m_input, since EnableChat returns early without it. The page
    // thus starts with the logged-out text until kLoggedIn arrives.
    EnableChat(false);

    m_send = new CQZButton();
    m_send->Create(GfxMainImages(), MakeImageId(kSheetButtons, 0xB7), MakeImageId(kSheetButtons, 0xB8), Local(kSend),
                   m_panel);
    m_send->SetControlId(kSendButton);
    m_send->Show();

    m_help = new CQZButton();
    m_help->Create(GfxMainImages(), MakeImageId(kSheetButtons, 0xB1), MakeImageId(kSheetButtons, 0xB2), Local(kHelp),
                   m_panel);
    // The second frame pair is in place before the blinking starts.
    m_help->AddFramePair(MakeImageId(kSheetButtons, 0xB0), MakeImageId(kSheetButtons, 0xB2));
    m_help->SetControlId(kHelpButton);
    m_help->Show();
    m_help->StartBlink(kHelpBlinkMs);
}

// The panel is raised after the base class has shown the page, so it lies above its sibling
// windows, and the cursor goes to the input line.
void CLobbyWelcomeTab::Show(bool subViewOnly)
{
    CLobbyTab::Show(subViewOnly);
    if (m_panel)
        m_panel->raise();
    if (m_focusOnShow && m_input)
        m_input->Line()->setFocus();
}

// Replaces the input's text in both directions, so a half-typed line is lost at log-out and the
// logged-out text is gone at log-in.
void CLobbyWelcomeTab::EnableChat(bool enable)
{
    if (!m_input)
        return;
    m_input->SetText(enable ? "" : kLoggedOutText);
    m_input->setEnabled(enable);
}

// Reached from the button, the Enter key and the lobby's routes, so the login check sits here and
// not in the callers.
void CLobbyWelcomeTab::SendChat()
{
    if (!m_input || !m_context.loggedIn || !m_context.loggedIn())
        return;
    const std::string text = sidepanel::ChatToSend(m_input->Text());
    // Focus returns to the input even when there is nothing to send, so a click on Send doesn't
    // take the user out of typing.
    m_input->Line()->setFocus();
    if (text.empty())
        return;
    m_input->SetText("");
    auto message = std::make_unique<CQZMessage>(msgtype::kLobbyChat);
    message->Set("M", TString(m_context.filter ? m_context.filter(text) : text));
    if (m_context.game)
        m_context.game->Send(std::move(message));
}

// Reads the fields, lets ReadLobbyChatLine decide what to show, then writes the name and the text
// in their formats.
void CLobbyWelcomeTab::OnChat(const CQZMessage& message)
{
    if (!m_history)
        return;
    LobbyChatFields fields;
    fields.text = FindField(message, "M");
    fields.name = FindField(message, "N");
    // Fields A and H count by their presence alone; their values are not looked at.
    fields.announce = FindField(message, "A").has_value();
    fields.markup = FindField(message, "H").has_value();
    const std::string own = m_context.screenName ? m_context.screenName() : std::string();
    const LobbyChatLine line = ReadLobbyChatLine(fields, own, m_context.ignored, m_context.filter, m_clearOnNextLine);
    // Clearing comes before the drop test, so a line that is itself dropped can still empty the
    // history.
    if (line.clearFirst)
        m_history->Clear();
    if (line.drop)
        return;
    // Trimming must come before the count is taken. Lines removed afterwards would distort the
    // comparison that decides on scrolling.
    m_history->TrimPastTwoThirds();
    const int before = m_history->LineCount();
    const auto format = [](int n) { return ToCharFormat(GetChatCharFormat(n)); };
    switch (line.prefix) {
    case LobbyChatLine::Prefix::kAnnounce: m_history->Append(line.name, format(kAnnounceName)); break;
    case LobbyChatLine::Prefix::kOwn: m_history->Append(line.name, format(kOwnName)); break;
    case LobbyChatLine::Prefix::kOther: m_history->Append(line.name, format(kOtherName)); break;
    case LobbyChatLine::Prefix::kNone: break;
    }
    if (line.markup)
        m_history->AppendMarkup(line.text, format(kMarkup));
    else
        m_history->Append(line.text, format(kText));
    // Scrolls only if the count changed, for example from 40 to 41.
    if (m_history->LineCount() != before)
        m_history->ScrollToEnd();
}

// A message without the field keeps the present text, and an unchanged text causes no redraw.
void CLobbyWelcomeTab::OnMessageOfTheDay(const CQZMessage& message)
{
    const std::optional<std::string> text = FindField(message, "MESSAGEDAY");
    if (!text)
        return;
    m_messageOfTheDay = MessageOfTheDayText(*text);
    if (m_status && m_status->LabelText() != m_messageOfTheDay) {
        m_status->SetLabelText(m_messageOfTheDay);
        m_status->RedrawOnParent();
    }
}

void CLobbyWelcomeTab::ClearChat()
{
    if (m_history)
        m_history->Clear();
}

// The frames are changed only while the button blinks, so repeated calls have no effect.
void CLobbyWelcomeTab::StopHelpBlink()
{
    if (m_help && m_help->IsBlinking()) {
        m_help->StopBlink();
        m_help->SetFramePair(0, MakeImageId(kSheetButtons, 0xB5), MakeImageId(kSheetButtons, 0xB6));
    }
}

// True means the message was consumed here; other types are left to the caller.
bool CLobbyWelcomeTab::OnServerMessage(CQZMessage& message)
{
    if (message.Type() == msgtype::kLobbyChat) {
        OnChat(message);
        return true;
    }
    if (message.Type() == msgtype::kServerTimeAndMessage) {
        OnMessageOfTheDay(message);
        return true;
    }
    return false;
}

bool CLobbyWelcomeTab::OnPageCommand(uint32_t id)
{
    if (id == kSendButton) {
        SendChat();
        return true;
    }
    // The tools are looked up afresh, as the frame may have gone while the box was open.
    if (id == kContactingHostReply) {
        if (CommunityManagerChat* tools = m_context.managerChat ? m_context.managerChat() : nullptr)
            tools->RequestManagerChat();
        return true;
    }
    return false;
}

// Claims the key whenever the page is shown, even if SendChat finds nothing to send.
bool CLobbyWelcomeTab::OnEnter()
{
    if (!IsShown())
        return false;
    SendChat();
    return true;
}

// Log-in and log-out both end an open manager chat session, but only log-out hides its window. A
// new game link clears the history at once, whereas kChatGraceOver just marks it to be cleared
// with a later line.
void CLobbyWelcomeTab::OnLobbyEvent(LobbyEvent event)
{
    CommunityManagerChat* tools = m_context.managerChat ? m_context.managerChat() : nullptr;
    switch (event) {
    case LobbyEvent::kLoggedIn:
        if (tools && tools->IsManagerChatOpen())
            tools->ManagerChatSessionClosed();
        EnableChat(true);
        break;
    case LobbyEvent::kLoggedOut:
        EnableChat(false);
        if (tools) {
            if (tools->IsManagerChatOpen())
                tools->ManagerChatSessionClosed();
            tools->HideManagerChat();
        }
        break;
    case LobbyEvent::kGameLinkUp: ClearChat(); break;
    case LobbyEvent::kChatGraceOver: ClearChatOnNextLine(); break;
    case LobbyEvent::kHelpSeen: StopHelpBlink(); break;
    }
}
