/*
 * Gives the frame one buddy window, made when it is first needed. Most requests go through List(),
 * which builds the window with the links from the supplied factory or, without one, with links to
 * the frame, its lobby and the ticker. Resetting and forgetting are the exceptions: they do
 * nothing while there is no window.
 */
#include "community/buddies/buddy_tools.h"

#include <utility>

#include "gfx/ticker_controller.h"
#include "shell/main_frame.h"

namespace {

BuddyListLinks FrameBuddyLinks()
{
    BuddyListLinks links;
    links.watchTable = [](const TString& table) {
        // The frame is looked up at each call instead of being captured, so the link holds no
        // stale pointer; without a frame the answer is false.
        CMainFrame* frame = GetMainFrame();
        return frame && frame->Dispatcher().CanJoinAnotherTable(table);
    };
    links.alert = [](std::string_view text) { CTickerController::Instance().AddBuddyAlert(text); };
    links.stakes = [](int32_t tableId, std::string& stakes, std::string& type) {
        CMainFrame* frame = GetMainFrame();
        LobbyView* lobby = frame ? frame->Lobby() : nullptr;
        // Without a frame or lobby this returns false and leaves stakes and type untouched.
        return lobby && lobby->FindRingStakes(tableId, stakes, type);
    };
    return links;
}

} // namespace

BuddyTools::BuddyTools(std::function<BuddyListLinks()> links) : m_links(std::move(links))
{
    // The relay is registered at construction, before List() has made a window with a handler of
    // its own.
    m_relayToken = RegisterMessageHandler(CBuddyListDlg::kStatusType, &m_relay);
}

BuddyTools::~BuddyTools()
{
    // The list goes first: the frame's teardown order.
    m_list.reset();
}

CBuddyListDlg& BuddyTools::List()
{
    if (!m_list)
        m_list = std::make_unique<CBuddyListDlg>(m_links ? m_links() : FrameBuddyLinks());
    return *m_list;
}

void BuddyTools::MuteBuddyNoticesAfterLogin()
{
    List().MuteBuddyNoticesAfterLogin();
}

void BuddyTools::SetBuddyPrivacy(bool all)
{
    List().SetBuddyPrivacy(all);
}

void BuddyTools::ResetBuddyList()
{
    // A list not made yet has no rows to clear and no window to hide.
    if (!m_list)
        return;
    m_list->ResetList();
    m_list->ShowBuddyList(false);
}

void BuddyTools::ForgetBuddies()
{
    if (m_list)
        m_list->ForgetBuddies();
}

void BuddyTools::ShowBuddyList(bool show)
{
    List().ShowBuddyList(show);
}

void BuddyTools::AddBuddy(const TString& name)
{
    List().AddBuddy(name);
}

bool BuddyTools::FindBuddy(const TString& name)
{
    return List().FindBuddy(name);
}
