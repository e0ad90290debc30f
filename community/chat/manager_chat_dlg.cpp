/*
 * Runs the window of a conversation with the staff: incoming messages become formatted history
 * lines, and typed lines and the opening and ending of a conversation go out through the context's
 * message sink. m_session is the state the paths share: requesting a chat or receiving a message
 * calls its OnLine, while hiding or ending the chat calls its Close. A typed line is not added to
 * the history when it is sent, only when it arrives again through OnChatMessage.
 */
#include "community/chat/manager_chat_dlg.h"

#include <QLineEdit>

#include "community/community_look.h"
#include "gfx/sheet_table.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/rich_history.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "shell/char_formats.h"
#include "shell/skin_look.h"
#include "protocol/message_field.h"

namespace {

constexpr ui::Size kSize{314, 355};
// The shared formats by role, as the tables' chat uses them: the staff's name as another
// player's, the player's own, the text and notices.
constexpr int kStaffName = 2, kOwnName = 4, kText = 0, kNotice = 6;

void SendType(MessageSink* game, int32_t type, const char* key = nullptr, const std::string& value = {})
{
    // Without a sink the message is dropped and the callers carry on, so CloseChat still ends the
    // session and hides the window.
    if (!game)
        return;
    auto message = std::make_unique<CQZMessage>(type);
    if (key)
        message->Set(key, TString(value));
    game->Send(std::move(message));
}

} // namespace

CManagerChatDlg::CManagerChatDlg(Context context)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_context(std::move(context))
{
    SetTitle("Manager chat");
    // The fixed size is only the fallback for when the skin background could not be set.
    if (!SetSkinBackground(this, SkinFrame(kSheetWaiting, 0)))
        SetClientSize(kSize);
    m_history = new ui::RichHistory(this, kHistory);
    m_history->setGeometry(5, 5, 305, 275);
    m_input = new ui::EditBox(this);
    m_input->setGeometry(5, 287, 180, 21);
    StyleSkinField(m_input->Line());
    // Enter reaches SendLine directly; the send button reaches it through OnCommand with kSend.
    QObject::connect(m_input->Line(), &QLineEdit::returnPressed, this, [this] { SendLine(); });
    m_close = MakeSkinButton(this, kClose, 0x69, {190, 284}, "");
    m_send = MakeSkinButton(this, kSend, 0x67, {96, 322}, "");
}

void CManagerChatDlg::Raise()
{
    // Setting topmost and clearing it at once lifts the window over the others without leaving it
    // pinned there.
    SetTopmost(true);
    SetTopmost(false);
    Show();
    BringToFront();
    m_input->Line()->setFocus();
}

void CManagerChatDlg::BringForward()
{
    Raise();
    m_session.OnLine();
}

void CManagerChatDlg::RequestSession()
{
    // An open session makes this a no-op that does not even raise the window; Raise serves that
    // case.
    if (m_session.IsOpen())
        return;
    BringForward();
    SendType(m_context.game, msgtype::kManagerChatOpen);
}

void CManagerChatDlg::OnChatMessage(const CQZMessage& message, bool windowIsNew)
{
    m_session.OnLine();
    // Trimming before the append means the trim can only take older text, not the line now
    // arriving.
    m_history->TrimPastTwoThirds();
    // Both callbacks are optional: without screenName the own name is empty, and without localTime
    // the platform's local time is used.
    const std::string own = m_context.screenName ? m_context.screenName() : std::string();
    const platform::SystemTime now = m_context.localTime ? m_context.localTime() : platform::GetLocalTime();
    const ManagerChatEntry entry =
        MakeManagerChatEntry(FindField(message, "ADMINNAME"), FindField(message, "MESSAGE"), own, now);
    switch (entry.kind) {
    case ManagerChatEntry::Kind::kNamed:
        Add(entry.name, entry.nameFormat == ManagerChatEntry::NameFormat::kOwn ? kOwnName : kStaffName);
        Add(entry.text, kText);
        break;
    case ManagerChatEntry::Kind::kNotice: Add(entry.text, kNotice); break;
    case ManagerChatEntry::Kind::kNothing: break;
    }
    m_history->ScrollToEnd();
    // Only a new window is raised and given the input focus; one that exists is shown and flashed
    // without Raise being called.
    if (windowIsNew) {
        BringForward();
    } else {
        Show();
        Flash(true);
    }
}

void CManagerChatDlg::OnSessionClosed()
{
    // The window is left as it is, so the closing notice can still be read.
    Add(std::string(kManagerSessionClosed) + "\r\n", kNotice);
    m_history->ScrollToEnd();
    m_session.Close();
}

void CManagerChatDlg::HideChat()
{
    // Nothing is sent to the server here, unlike in CloseChat.
    Show(false);
    m_session.Close();
}

void CManagerChatDlg::SendLine()
{
    const std::string text = m_input->Text();
    if (text.empty())
        return;
    m_input->SetText("");
    // The server echoes the line back as a 168 with the player's name.
    SendType(m_context.game, msgtype::kManagerChatLine, "M", text);
    m_input->Line()->setFocus();
}

void CManagerChatDlg::CloseChat()
{
    SendType(m_context.game, msgtype::kManagerChatClose);
    m_session.Close();
    Show(false);
}

void CManagerChatDlg::OnCommand(uint32_t id)
{
    if (id == kSend)
        SendLine();
    else if (id == kClose)
        CloseChat();
}

bool CManagerChatDlg::OnClose()
{
    // The same message and session end as in CloseChat, but this method does not hide the window
    // itself.
    SendType(m_context.game, msgtype::kManagerChatClose);
    m_session.Close();
    return true;
}

void CManagerChatDlg::Add(const std::string& text, int format)
{
    m_history->Append(text, ToCharFormat(GetChatCharFormat(format)));
}
