/*
 * Builds the lobby window and routes what its client area receives. Messages switch panes and
 * views or call the frame, commands are tried here, then on the pages, then as menu entries, and
 * notifications of the lists set refresh deadlines in m_poll. ShowView keeps the background and
 * the ticker strip in step with the chosen tab, and the server time in m_clock drives the clock
 * panel and the refresh timer. The constructor's order matters: the client area comes first as
 * parent of the controls, the background entries before the first view, and the tabs before
 * m_tables is used or a tab selected.
 */
#include "lobby/lobby_dlg.h"

#include <QApplication>
#include <QPointer>
#include <QMenuBar>
#include <QWindowStateChangeEvent>

#include "gfx/main_images.h"
#include "gfx/msg_box.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "gfx/static_notify.h"
#include "gfx/ticker.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/lobby_client_area.h"
#include "lobby/tables/game_filter.h"
#include "lobby/tables/tourney_details.h"
#include "lobby/tabs/lobby_btn_tab.h"
#include "lobby/window/avatar_index.h"
#include "platform/sys/clock.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"
#include "shell/brand_texts.h"
#include "shell/server_clock_text.h"
#include "shell/settings.h"

namespace {

constexpr int kLabelFont = 3;

// Frame numbers in the button sheet for one tab's button. The table below is indexed by tab
// number, so its rows must stay in the order of the tabs.
struct TabFrames {
    int normal, pressed, selected;
};
constexpr TabFrames kTabFrames[lobbytab::kTabs] = {{0x63, 0x64, 0x62}, {0x53, 0x54, 0x52}, {0x60, 0x61, 0x5F},
                                                   {0x50, 0x51, 0x4F}, {0x5B, 0x5C, 0x5A}, {0x4D, 0x4E, 0x4C},
                                                   {0x4A, 0x4B, 0x49}, {0x58, 0x59, 0x57}};
// Where the first tab button stands in the client area; CreateTabs places the others by adding up
// the widths.
constexpr ui::Point kTabRow{87, 95};
constexpr ui::Rect kTickerRect{42, 137, 752, 155};
// Background pictures (sheet 11 frames) of entries 0-8.
constexpr int kBackgroundFrames[9] = {0, 6, 3, 1, 0, 0, 0, 3, 4};

// The avatar picker: one cell per picture of the avatar sheet, the player's own marked.
class AvatarPickerList : public ui::ListView {
public:
    explicit AvatarPickerList(ui::Window* parent) : ui::ListView(parent, View::Icon) {}

protected:
    void DrawIconItem(ui::Dc& dc, int item) override
    {
        ui::Rect icon;
        if (ItemRect(item, ui::ListPart::Icon, icon))
            if (GfxImageSet* images = GfxMainImages())
                images->DrawFrameAt(dc, MakeImageId(kSheetAvatars, ItemImage(item)), icon.left, icon.top);
        // The mark under the player's own picture, in the lobby's text colour on the dark page.
        ui::Rect label;
        if (ItemRect(item, ui::ListPart::Label, label)) {
            dc.SetBkMode(ui::BkMode::Transparent);
            dc.SetTextColor(SkinColors::Get(kSkinLbyPlayerName));
            dc.DrawText(ItemText(item, 0), label,
                        ui::kDtCenter | ui::kDtSingleLine | ui::kDtNoPrefix | ui::kDtEndEllipsis);
        }
    }
    void EraseBackground(ui::Dc& dc) override { dc.FillRect(ClientRect(), RGB(24, 6, 10)); }

private:
    // Red goes in the low byte: RGB(24, 6, 10) gives 0x0A0618.
    static constexpr ui::ColorRef RGB(int r, int g, int b) { return ui::ColorRef(r | (g << 8) | (b << 16)); }
};

} // namespace

// The chat subscription reaches this window's grace timer through two callbacks, and the strip
// works on the window's own background set, so neither may outlive the window.
CLobbyDlg::CLobbyDlg(LobbyFrame& frame, LobbyPageFactories pages, std::unique_ptr<TourneyDetails> tourney)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_frame(frame), m_backgrounds(GfxMainImages()),
      m_poll([] { return platform::MonotonicMs(); }),
      m_chat(frame.GameLink(), ChatSubscription::Timer{[this](unsigned ms) { SetTimer(kChatGraceTimer, ms); },
                                                       [this] { KillTimer(kChatGraceTimer); }}),
      m_strip(*this, &m_backgrounds)
{
    UpdateCaption();
    SetUserData(kLobbyMark);
    setAcceptDrops(true);
    BuildMenus();
    m_menuBar = std::make_unique<ui::MenuBar>(*this, m_menu);
    m_menuBar->SetOpenHook([this](int index, ui::Menu& popup) { OnMenuOpen(index, popup); });
    // The bar in the skin's dark red and gold rather than the desktop's grey (its drop-downs
    // take the application's menu rule); colours only, so the bar keeps its size and its
    // entries their places.
    m_menuBar->Widget()->setStyleSheet(
        QStringLiteral("QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3A0C14, stop:1 #18060A);"
                       " color: #FFF4DE; }"
                       "QMenuBar::item { background: transparent; color: #FFF4DE; }"
                       "QMenuBar::item:selected, QMenuBar::item:pressed { background: #AA202C; }"
                       "QMenuBar::item:disabled { color: #8C7C7C; }"));
    // The area starts below the menu bar and the window is taller by the bar's height: with a bar
    // of 25 the area begins at y 25. Positions given to the controls are therefore counted from
    // under the bar.
    m_client = new LobbyClientArea(*this);
    m_client->MoveTo(ui::Rect::FromXywh(0, m_menuBar->Height(), kClientWidth, kClientHeight));
    SetClientSize({kClientWidth, m_menuBar->Height() + kClientHeight});
    m_menuBar->Widget()->resize(kClientWidth, m_menuBar->Height());

    // ShowView is given a tab number as the entry, so the order here ties pictures to tabs: entry
    // 1 is frame 6, entry 2 is frame 3.
    for (int frameNo : kBackgroundFrames)
        m_backgrounds.AddEntry(MakeImageId(kSheetBackgrounds, frameNo));
    ShowView(0);
    BuildLoginArea();
    CreateTabs(pages);
    // Has to follow CreateTabs, which makes the tables page and sets m_tables.
    if (tourney)
        m_tables->SetTourneyDetails(std::move(tourney));
    m_strip.SelectTab(lobbytab::kWelcome);
    // A player who has logged in often enough knows the help button: it stops calling.
    if (GetSettingInt("LoginCount") > 4)
        TellPages(LobbyEvent::kHelpSeen);
    // The lobby's periodic wake-ups, each with work at rest: the poll (the server's interval,
    // 10 s unless it says) asks for the list in view; the refresh sends the next due request for
    // the players of a table or tourney in view and draws the server clock's seconds; the
    // keep-alive (30 s) keeps the list connection from being dropped as idle.
    SetTimer(kPollTimer, uint32_t(m_poll.PollInterval()));
    ArmRefresh();
    SetTimer(kKeepAliveTimer, 30000);
    MoveTo(ui::Rect::FromXywh(0, 0, width(), height()));
    // The clock text that hand histories are stamped and named with, as the panel shows it.
    SetServerClockSource(this, [this] {
        return lobby::MakeClockTexts(m_clock.ServerTime(platform::MonotonicMs()), m_clock.PlayersOnline(),
                                     GetSettingBool("Local Time"))
            .time;
    });
}

CLobbyDlg::~CLobbyDlg()
{
    // The clock source's callback holds this window and reads m_clock, so it is withdrawn before
    // the members go.
    ClearServerClockSource(this);
    if (m_tables)
        m_tables->BeginShutdown();
}

ui::Window* CLobbyDlg::ClientArea() const
{
    return m_client;
}

ui::Window* CLobbyDlg::PageParent()
{
    return m_client;
}

void CLobbyDlg::SetClock(PollState::Clock clock)
{
    // The whole poll state is replaced, so deadlines and the interval start over with the new
    // clock; the running poll timer is not set again here.
    m_poll = PollState(std::move(clock));
}

void CLobbyDlg::UpdateCaption()
{
    // " Lobby" tells this window from the product's table windows in a desktop's task list.
    std::string title = ToStd(Brand().productName) + " Lobby";
    if (!m_pingText.empty())
        title += " [" + m_pingText + "]";
    else if (m_frame.IsBeta())
        title += " - BETA VERSION"; // the ping time takes the mark's place
    SetTitle(title);
}

// --- Construction of the pages and the header.

void CLobbyDlg::CreateTabs(const LobbyPageFactories& pages)
{
    int x = kTabRow.x;
    for (int tab = 0; tab < lobbytab::kTabs; ++tab) {
        std::unique_ptr<CLobbyTab> page;
        // The tables page is made here and not by a factory, because the lobby needs it as its own
        // type in m_tables and passes itself as the page's host. A factory entry for this tab
        // would be ignored.
        if (tab == lobbytab::kTables) {
            auto tables = std::make_unique<CLobbyTableTab>(
                m_client, static_cast<TableTabHost&>(*this),
                ViewRequests::Links{m_frame.ListLink(), m_frame.GameLink(), m_frame.PlayersLink()});
            m_tables = tables.get();
            page = std::move(tables);
        } else if (pages[size_t(tab)]) {
            page = pages[size_t(tab)](*this);
        }
        // A missing factory, or one that returns nothing, leaves an empty page in the slot, so
        // that the strip and the code that indexes m_pages find an object for the tab.
        if (!page)
            page = std::make_unique<CLobbyTab>();
        // The plain pointer is taken before the move; m_ownedPages holds the page from then on,
        // while m_pages and m_tables merely point at it.
        m_pages[size_t(tab)] = page.get();
        m_ownedPages[size_t(tab)] = std::move(page);
        const TabFrames& f = kTabFrames[tab];
        auto* button = new CLobbyBtnTab(m_client, m_strip, tab, MakeImageId(kSheetButtons, f.normal),
                                        MakeImageId(kSheetButtons, f.pressed), MakeImageId(kSheetButtons, f.selected),
                                        ui::Point{x, kTabRow.y});
        // The next button starts where this one ends: a first button 80 wide puts the second at x
        // 167.
        x += button->width();
        m_tabButtons[size_t(tab)] = button;
        m_strip.AddTab(m_pages[size_t(tab)], button);
    }
    // After the loop, as the picker is added to the avatars page.
    SetupAvatarPicker();
}

void CLobbyDlg::BuildLoginArea()
{
    const ui::Font* font = SharedFonts::Get(kLabelFont);
    const ui::ColorRef colour = SkinColors::Get(kSkinLbyPlayerName);
    // The pressed picture must follow the normal one in the sheet: the login button given 0x55
    // uses 0x56 when pressed.
    auto button = [&](uint32_t id, int normal, ui::Point at, const char* caption) {
        auto* b = new CQZButton();
        b->Create(GfxMainImages(), MakeImageId(kSheetButtons, normal), MakeImageId(kSheetButtons, normal + 1), at,
                  m_client);
        b->SetControlId(id);
        b->SetText(caption);
        b->SetFont(font);
        b->MakeFallbackFont();
        b->SetTextColor(colour);
        b->Show();
        return b;
    };
    auto label = [&](const ui::Rect& rect, const char* text) {
        auto* l = new CStaticLabel(m_client);
        l->CreateLabel(m_client, text, rect, 1, true, true, SkinColors::Get(kSkinLbyPlayerNameShadow));
        l->SetFont(font);
        l->SetTextColor(colour);
        l->SetShrinkToFit(true);
        return l;
    };
    auto picture = [&](const ui::Rect& rect, int sheet, bool visible) {
        auto* p = new CStaticBmp(m_client);
        p->MoveTo(rect);
        p->SetImage(MakeImageId(sheet, 0));
        p->setVisible(visible);
        return p;
    };
    m_loginButton = button(kLoginButton, 0x55, {323, 45}, " Click here to Login ");
    m_loginLabel = label({312, 16, 436, 48}, "Welcome back,\nplease login.");
    m_registerLabel = label({473, 16, 571, 48}, "New Users\nRegister here.");
    m_registerButton = button(kRegisterButton, 0x5D, {470, 45}, " Click here to Register ");
    m_separator = picture({446, 10, 448, 76}, kSheetLobbyTopSeparator, true);
    // The two side pictures and the avatar picture are created hidden; of the pictures in this
    // area the separator alone shows from the start.
    m_leftPicture = picture({312, 5, 353, 82}, kSheetLobbyTopCards, false);
    m_rightPicture = picture({548, 5, 589, 82}, kSheetLobbyTopChips, false);
    m_avatarPicture = new CStaticBmp(m_client);
    m_avatarPicture->MoveTo(ui::Rect::FromXywh(449, 38, 86, 28));
    m_avatarPicture->setVisible(false);
}

void CLobbyDlg::SetupAvatarPicker()
{
    m_avatarPicker = new AvatarPickerList(m_client);
    m_avatarPicker->MoveTo(ui::Rect::FromXywh(67, 186, 658, 291));
    m_avatarPicker->SetIconSize({86, 28});
    m_avatarPicker->SetListFont(SharedFonts::Get(kLabelFont));
    m_avatarPicker->SetNotifyId(kAvatarPicker);
    // Item, data and picture start with the same number, and DrawIconItem uses the picture number
    // as the frame of the avatar sheet: item 5 draws frame 5. The text is empty until something
    // marks the item.
    for (int i = 0; i < kAvatarPickerItems; ++i)
        m_avatarPicker->InsertItem(i, "", i, i);
    m_avatarPicker->setVisible(false);
    m_pages[lobbytab::kAvatars]->AddCommon(m_avatarPicker);
    SelectAvatarItem(0);
}

// --- Views, tabs and the strip's hooks.

void CLobbyDlg::ShowView(int entry)
{
    // The entry is made current first, because the strip below is cut from the current entry's
    // picture.
    m_backgrounds.SetCurrent(entry);
    // The ticker is made on the first call, which comes from the constructor when the client area
    // already exists; later calls just give it a new background.
    if (!m_ticker) {
        m_ticker = new CQZTicker(m_client);
        m_ticker->Create(m_client, 0, SkinColors::Get(kSkinLbyTickerNormal), SkinColors::Get(kSkinLbyTickerAlert));
        m_ticker->Reposition(kTickerRect);
        m_ticker->SetLobby(true);
    }
    // The strip shows the part of the page's picture that lies under it.
    if (m_backgrounds.EntryCount() > 0) {
        // The ticker's place is in client coordinates and the cut is in the picture's own: for a
        // picture with its corner at (10, 30) the strip is taken from (32, 107).
        const ui::Rect picture = m_backgrounds.PictureRect();
        m_ticker->RenderStrip(m_backgrounds.Entry(m_backgrounds.Current()).picture,
                              ui::Point{kTickerRect.left - picture.left, kTickerRect.top - picture.top});
    }
    if (m_client)
        m_client->Invalidate();
}

void CLobbyDlg::AskLoginForTab(int tab)
{
    // Stored before the dialog opens, so the tab is known however soon the login completes.
    m_frame.SetTabAfterLogin(tab);
    m_frame.ShowLoginDialog();
}

bool CLobbyDlg::ShowContactingHost(int tab)
{
    // Manager chat and buddies are handled here as actions and return false; the other tabs return
    // true. A player who is not logged in gets neither the box nor the chat window.
    if (tab == lobbytab::kManager) {
        // An open conversation needs no second one: its window comes forward instead.
        if (m_frame.IsLoggedIn() && m_frame.IsManagerChatOpen())
            m_frame.ShowManagerChat();
        else if (m_frame.IsLoggedIn())
            QZMessageBox(m_client, "Contacting host ?", "Manager Chat", CQZMsgBox::kIconInformation, 30,
                         kContactingHostMessage, 0, CQZMsgBox::kOkCancel, true);
        return false;
    }
    if (tab == lobbytab::kBuddies) {
        if (CLobbyTab* page = m_pages[lobbytab::kBuddies])
            page->OnPageCommand(0);
        return false;
    }
    return true;
}

bool CLobbyDlg::OnTabSelected(int tab)
{
    // The strip's current tab is read before anything is switched, as the chat subscription is
    // told both that tab and the chosen one.
    const int current = m_strip.Current();
    m_chat.OnTabSelected(current, tab);
    m_poll.OnTabSelected(tab);
    if (tab == lobbytab::kCashier)
        SendBalanceRequests();
    else if (tab == lobbytab::kProfile)
        m_frame.GameLink().Send(std::make_unique<CQZMessage>(kProfileRequest));
    // The tab number doubles as the background entry. ShowView also makes sure of the ticker,
    // which the lines below hide and stop on the cashier page and run on the others.
    ShowView(tab);
    if (m_ticker) {
        const bool show = tab != lobbytab::kCashier;
        m_ticker->ShowTicker(show);
        m_ticker->SetRunning(show);
    }
    // A negative mark means that no avatar is marked, and then the picker is not scrolled.
    if (tab == lobbytab::kAvatars && m_markedAvatar >= 0)
        m_avatarPicker->EnsureVisible(m_markedAvatar, false);
    return true;
}

void CLobbyDlg::RepaintBackground()
{
    if (m_client)
        m_client->Invalidate();
}

void CLobbyDlg::SendBalanceRequests()
{
    // The play money balance is requested in either case, the real one just for a player with such
    // an account. The cashier tab and its refresh button both come here.
    m_frame.GameLink().Send(std::make_unique<CQZMessage>(kPlayMoneyBalanceRequest));
    if (m_frame.HasRealMoneyAccount())
        m_frame.GameLink().Send(std::make_unique<CQZMessage>(msgtype::kBalanceRequest));
}

// --- Painting.

void CLobbyDlg::PaintClient(ui::Dc& dc, const ui::Rect& invalid)
{
    // One reading of the clock serves both calls below, so the painted panel and the texts taken
    // from it show the same second.
    const uint64_t now = platform::MonotonicMs();
    m_backgrounds.SetLocalTime(GetSettingBool("Local Time"));
    m_backgrounds.Paint(dc, invalid, m_clock.ServerTime(now), m_clock.PlayersOnline());
    // The panel is drawn by the background's paint: only its texts are wanted here.
    const lobby::ClockTexts texts =
        m_backgrounds.PaintClockPanel(nullptr, m_clock.ServerTime(now), m_clock.PlayersOnline());
    // The year is counted from 1900, so 2024 is passed on as 124. Without a server time the frame
    // keeps what it had.
    if (texts.hasTime)
        m_frame.SetServerYearMonth(texts.yearsSince1900, texts.month);
}

void CLobbyDlg::ArmRefresh()
{
    // Once a second, as the server clock's second turns: the requests' deadlines are whole
    // seconds, so one wake-up serves both where a half-second pace woke twice.
    const uint64_t now = platform::MonotonicMs();
    // If the second turns at 5000 and it is 4250 now, the timer is set to 750 ms. A difference of
    // 0 is raised to 1, so the timer is not set with no delay.
    SetTimer(kRefreshTimer, uint32_t(std::max<uint64_t>(m_clock.NextSecondMs(now) - now, 1)));
}

void CLobbyDlg::DrawPingTime()
{
    // Drawn again only when the second it shows has moved on, or a message told a new time.
    const int64_t shown = m_clock.ServerTime(platform::MonotonicMs());
    // With m_clockDrawn clear the panel is drawn even if the second is the same, which is how a
    // newly told time gets shown at once.
    if ((m_clockDrawn && shown == m_clockShown) || !m_client)
        return;
    m_clockDrawn = true;
    m_clockShown = shown;
    const ui::Point at = LobbyBackgroundSet::kClockAt;
    const ui::Size size = LobbyBackgroundSet::kClockSize;
    // This marks the clock's rectangle and no more; the drawing follows in PaintClient, which
    // reads the time again.
    m_client->Invalidate(ui::Rect{at.x, at.y, at.x + size.cx, at.y + size.cy});
}

// --- Messages of the client area.

intptr_t CLobbyDlg::ClientMessage(ui::Message& message)
{
    const uint32_t id = message.id;
    // The panes have a run of message ids, one for each: the base id plus 2 is pane 2. They are
    // taken out before the switch, which handles single ids.
    if (id >= CLobbyTableTab::kRingPaneMessage && id < CLobbyTableTab::kRingPaneMessage + pane::kPanes) {
        OnPaneMessage(int(id - CLobbyTableTab::kRingPaneMessage));
        return 0;
    }
    switch (id) {
    case CLobbyTableTab::kMyTourneysMessage: OnMyTourneys(); return 0;
    case CLobbyTableTab::kRefreshListMessage:
        // The merge's result arrives as two numbers, its family in wparam and a second value in
        // lparam, and goes to the tables page on the thread of this window's messages.
        m_tables->TakeMergeResult(MergeFamily(message.wparam), int(message.lparam));
        return 0;
    case CLobbyTableTab::kFilterBoxMessage: m_tables->RefreshList(-1, false); return 0;
    case kGameTreeMessage: OnGameTypeTab(); return 0;
    case kSelectAvatarMessage: SelectAvatarItem(int(message.wparam)); return 0;
    case kSignUpMessage: m_frame.SignUp(message.wparam, message.lparam); return 0;
    case kPointsPageMessage:
        if (m_frame.HasRealMoneyAccount())
            m_frame.RunFrameCommand(32799);
        return 0;
    case kCashierMessage: OnCashierCommand(int(message.wparam)); return 0;
    case kInfoPageMessage: m_frame.RunFrameCommand(32771); return 0;
    case kContactingHostMessage:
        // The pages are asked in tab order and the first to accept ends the search. Any other
        // lparam is dropped.
        if (message.lparam == 1)
            for (CLobbyTab* page : m_pages)
                if (page && page->OnPageCommand(kContactingHostMessage))
                    break;
        return 0;
    default: return 0;
    }
}

void CLobbyDlg::ClientCommand(uint32_t id)
{
    // A case that returns is finished here. One that breaks goes on to the pages, so both the
    // lobby and a page can act on the same id.
    switch (id) {
    case kLoginButton: m_frame.ShowLoginDialog(); return;
    case kRegisterButton: m_frame.SignUp(0, 0); return;
    case CLobbyTableTab::kJoinWaitingListButton: OnJoinWaitingList(); return;
    case kCashier77Button: m_frame.GameLink().Send(std::make_unique<CQZMessage>(kCashierRequest77)); return;
    case kCashierRefreshButton: SendBalanceRequests(); break; // the cashier page shows it is retrieving
    case kChatHelpButton: ShowChatHelpMenu(); return;
    default: break;
    }
    for (CLobbyTab* page : m_pages)
        if (page && page->OnPageCommand(id))
            return;
    // The menus' entries from the pages' buttons.
    OnCommand(id);
}

void CLobbyDlg::ClientNotify(uint32_t id, uint32_t code)
{
    // The picker is dealt with before the list ids are looked up, and its notifications other than
    // a click end here.
    if (id == kAvatarPicker) {
        if (code == ui::kNotifyClick)
            OnAvatarPicked();
        return;
    }
    const int v = CLobbyTableTab::ViewOfListId(id);
    if (v < 0)
        return;
    // A right click never reaches the tables page's handler: it opens the waiting list menu for a
    // ring game's view and does nothing for the others.
    if (code == ui::kNotifyRightClick) {
        if (RingGameOfView(v) >= 0)
            OnWaitingListMenu(v);
        return;
    }
    // A slot of 0 or more names what the new selection needs refreshed. The request waits for the
    // select delay instead of going out with each notification.
    const int slot = m_tables->OnListNotify(id, code);
    if (slot >= 0)
        m_poll.MakeRefreshDeadline(slot, PollState::kSelectDelay);
}

void CLobbyDlg::OnPaneMessage(int p)
{
    m_tables->SelectListView(p);
    // Read after the pane is selected, because that choice decides the view; the background, the
    // deadlines and the request below all go by it.
    const int v = m_tables->CurrentView();
    m_tables->PickBackground(m_backgrounds);
    // A view without a refresh slot clears the deadlines, so that no request left from the view
    // before is sent for it.
    const int slot = RefreshSlotOfView(v);
    if (slot >= 0)
        m_poll.MakeRefreshDeadline(slot, PollState::kSelectDelay);
    else
        m_poll.ResetDeadlines();
    if (p == pane::kMtt)
        m_tables->Tourney().ShowMttInfo();
    // The list is requested right away; otherwise the new view would wait for the next poll.
    m_tables->Requests().RequestViewList(v);
}

void CLobbyDlg::OnMyTourneys()
{
    m_poll.ResetDeadlines();
    m_tables->SelectView(view::kRegistered);
    // The switch may not have taken place, so the view is checked again: the node, the request and
    // the background follow only if the registered view is now current.
    if (m_tables->CurrentView() == view::kRegistered) {
        m_tables->SelectMyTourneysNode();
        m_tables->Requests().RequestViewList(view::kRegistered);
        m_tables->PickBackground(m_backgrounds);
    }
}

void CLobbyDlg::OnGameTypeTab()
{
    if (!m_tables)
        return;
    std::string name;
    if (m_tables->ApplyGameFilter(name)) {
        // No choice from the tree leaves deadlines and requests as they were. With a choice, slot
        // 0 or more sets its deadline, a negative one clears them all, and the list of the chosen
        // view is requested in both cases.
        if (const std::optional<GameTreeChoice> choice = ChooseGameFromTree(m_tables->Pane(), name)) {
            if (choice->slot >= 0)
                m_poll.MakeRefreshDeadline(choice->slot);
            else
                m_poll.ResetDeadlines();
            m_tables->Requests().RequestViewList(choice->view);
        }
    }
    // This part runs whether or not the filter changed anything, but only while the tables page is
    // in front. Two rectangles are repainted in place of the whole client area.
    if (m_strip.Current() == lobbytab::kTables) {
        m_client->Invalidate(ui::Rect{31, 201, 568, 525});
        m_client->Invalidate(ui::Rect{573, 169, 768, 526});
        m_tables->PickBackground(m_backgrounds);
    }
}

void CLobbyDlg::OpenTable(const TString& tableId)
{
    m_frame.OpenTableById(tableId);
}
