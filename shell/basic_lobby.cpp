/*
 * Shows a small lobby window whose text and buttons follow a few stored facts: player name,
 * welcome text, replay path and the state of both server links. The handlers that change one of
 * them then call Refresh, which rebuilds the text and the buttons' visibility from those facts.
 * Button clicks and menu choices both arrive in OnCommand, which passes them to a callback, the
 * cashier or the main frame. Profile messages go straight on to the frame's tools.
 */
#include "shell/basic_lobby.h"

#include <QLabel>
#include <QPainter>

#include "gfx/sheet_table.h"
#include "platform/ui/button.h"
#include "platform/ui/menu.h"
#include "platform/ui/static_text.h"
#include "shell/brand_texts.h"
#include "shell/cashier/cashier_token.h"
#include "shell/main_frame.h"
#include "shell/skin_look.h"

BasicLobbyWindow::BasicLobbyWindow(std::function<void()> onLogin, std::function<void()> onClose,
                                   std::function<void(uint32_t)> onMenu)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_onLogin(std::move(onLogin)), m_onClose(std::move(onClose)),
      m_onMenu(std::move(onMenu))
{
    SetTitle(ToStd(Brand().productName) + " Lobby");
    SetUserData(kLobbyMark);
    SetClientSize({420, 200});
    m_status = new ui::Static(this, 0xFFFF, {}, ui::Static::kWordBreak);
    m_status->setGeometry(16, 16, 388, 130);
    m_login = new ui::PushButton(this, kLoginButton, "Log In");
    m_login->setGeometry(16, 156, 100, 28);
    m_cashier = new ui::PushButton(this, kCashierButton, "Cashier");
    // Shares its place with Log In; Refresh shows one of the two, depending on whether a player
    // name is set.
    m_cashier->setGeometry(16, 156, 100, 28);
    m_promotions = new ui::PushButton(this, kPromotionsButton, "Promotions");
    m_promotions->setGeometry(126, 156, 100, 28);
    m_handHistory = new ui::PushButton(this, kHandHistoryButton, "Hand History");
    m_handHistory->setGeometry(236, 156, 100, 28);
    m_options = new ui::PushButton(this, kOptionsButton, "Options");
    m_options->setGeometry(346, 156, 100, 28);
    // On the skin: the lobby's header over its welcome page, the text inside the page's panel.
    const QImage header = SkinFrame(kSheetLobbyTop, 0), page = SkinFrame(kSheetBackgrounds, 0);
    // Both pictures are needed: if either is missing, the plain layout set above stays.
    if (!header.isNull() && !page.isNull()) {
        // As wide as the page and as high as both pictures together; the page starts where the
        // header ends.
        QImage lobby(page.width(), header.height() + page.height(), QImage::Format_RGB32);
        QPainter painter(&lobby);
        painter.drawImage(0, 0, header);
        painter.drawImage(0, header.height(), page);
        // Ended before the image is handed on, so that no painter is still active on it.
        painter.end();
        SetSkinBackground(this, lobby);
        m_status->setGeometry(48, header.height() + 60, page.width() - 96, page.height() - 140);
        m_login->setGeometry(323, 45, 118, 30);
        m_cashier->setGeometry(323, 45, 118, 30);
        m_promotions->setGeometry(451, 45, 118, 30);
        // Below the row, clear of the server clock panel at the top right.
        m_handHistory->setGeometry(451, 80, 118, 30);
        m_options->setGeometry(579, 80, 118, 30);
        StyleSkinText(m_status->Label(), kSkinLbyPlayerName, 4);
        StyleSkinButton(m_login->QtButton());
        StyleSkinButton(m_cashier->QtButton());
        StyleSkinButton(m_promotions->QtButton());
        StyleSkinButton(m_handHistory->QtButton());
        StyleSkinButton(m_options->QtButton());
    }
    // Must come after the status text and the buttons are made, since Refresh uses their pointers
    // without a check.
    Refresh();
}

void BasicLobbyWindow::OnServerTimeAndMessage(CQZMessage& message)
{
    TString text;
    // A message without this key leaves the earlier welcome text standing.
    if (message.Get("MESSAGEDAY", text))
        m_welcome = ToStd(text);
    Refresh();
}

void BasicLobbyWindow::OnLoginWelcome(const TString& screenName)
{
    m_player = ToStd(screenName);
    Refresh();
}

void BasicLobbyWindow::ResetTabs()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->Tools().ShowBuddyList(false);
    // An empty name is what Refresh and the options menu take for logged out. Link states, welcome
    // text and replay path are kept.
    m_player.clear();
    Refresh();
}

void BasicLobbyWindow::OnLinkState(bool gameUp, bool listUp)
{
    // A repeated report of the same state ends here, so the text is not rebuilt for nothing.
    if (gameUp == m_gameUp && listUp == m_listUp)
        return;
    m_gameUp = gameUp;
    m_listUp = listUp;
    Refresh();
}

void BasicLobbyWindow::OnReplayHandOver(const std::string& path)
{
    // One path is kept: a later replay replaces the earlier one in the status text.
    m_replay = path;
    Refresh();
    BringToFront();
}

std::string BasicLobbyWindow::StatusText() const
{
    return m_status->Text();
}

// With no player and just the game link up, the text has three lines: "Not logged in", "Game
// server: connected" and "List server: connecting...". Welcome text and replay path follow, each
// after a blank line, when they are not empty. The options button is not touched here, so it stays
// in view when logged out.
void BasicLobbyWindow::Refresh()
{
    std::string text = m_player.empty() ? "Not logged in" : "Logged in as " + m_player;
    text += std::string("\nGame server: ") + (m_gameUp ? "connected" : "connecting...");
    text += std::string("\nList server: ") + (m_listUp ? "connected" : "connecting...");
    if (!m_welcome.empty())
        text += "\n\n" + m_welcome;
    if (!m_replay.empty())
        text += "\n\nReplay file: " + m_replay;
    m_status->SetText(text);
    m_login->setVisible(m_player.empty());
    m_cashier->setVisible(!m_player.empty());
    m_promotions->setVisible(!m_player.empty());
    m_handHistory->setVisible(!m_player.empty());
}

// An unknown identifier is ignored, and so is a known one whose callback is empty or, for Hand
// History, when there is no main frame.
void BasicLobbyWindow::OnCommand(uint32_t id)
{
    if (id == kLoginButton && m_onLogin)
        m_onLogin();
    else if (id == kCashierButton)
        RequestCashierSessionToken(1, this);
    else if (id == kPromotionsButton)
        RequestCashierSessionToken(4, this);
    else if (id == kHandHistoryButton && GetMainFrame())
        GetMainFrame()->ShowHandHistoryWindow();
    else if (id == kOptionsButton)
        ShowOptionsMenu();
    else if ((id == kPlayerNotesCommand || id == kPlayerStatsCommand || id == kIgnoreListCommand ||
              id == kManagerChatCommand || id == kBuddyListCommand || id == kProfileCommand ||
              id == kChangePasswordCommand || id == kSupportCommand || id == kLogoutCommand) &&
             m_onMenu)
        m_onMenu(id);
}

void BasicLobbyWindow::ShowOptionsMenu()
{
    ui::Menu menu;
    menu.AppendItem(kPlayerNotesCommand, "Player Notes");
    menu.AppendItem(kPlayerStatsCommand, "Player Stats");
    menu.AppendItem(kIgnoreListCommand, "Player Ignore List");
    menu.AppendItem(kManagerChatCommand, "Manager Chat");
    menu.AppendSeparator();
    menu.AppendItem(kBuddyListCommand, "Buddy List");
    menu.AppendItem(kProfileCommand, "Profile");
    menu.AppendItem(kChangePasswordCommand, "Change Password");
    menu.AppendItem(kSupportCommand, "&Email Address");
    menu.AppendSeparator();
    // Grayed without a player name; the other entries stay open to choice even then.
    menu.AppendItem(kLogoutCommand, "&Log Out", m_player.empty() ? ui::Menu::kGrayed : 0u);
    // The button's lower left corner in screen coordinates, so that the menu drops down from it.
    const QPoint below = m_options->mapToGlobal(QPoint(0, m_options->height()));
    menu.TrackPopup(this, {below.x(), below.y()}); // the entry comes back through OnCommand
}

void BasicLobbyWindow::OnProfileItems(CQZMessage& message)
{
    // Without a main frame the message goes nowhere.
    if (CMainFrame* frame = GetMainFrame())
        frame->Tools().OnProfileItems(message);
}

void BasicLobbyWindow::OnProfileSaveResult(CQZMessage& message)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->Tools().OnProfileSaveResult(message);
}

bool BasicLobbyWindow::OnClose()
{
    // The callback has no say in closing: the result is true with or without it.
    if (m_onClose)
        m_onClose();
    return true;
}
