/*
 * Builds a table's pop-up menus and carries out what is chosen from them, along with the offers of
 * more chips, the previous hand and a tourney's rebuy. The menus hand out command numbers, and
 * OnMenuCommand turns such a number into a call on the host or the table window, or reports that
 * it does not know it. The player menu stores the name of the seat it was opened for, and the
 * note, buddy and ignore commands act on that stored name later. The rebuy box works in two
 * halves: ShowRebuyPrompt puts the question, and OnRebuyAnswer sends the reply as a table message.
 */
#include "table/table_menus.h"

#include <QPointer>
#include <cstdio>
#include <fstream>

#include "framework/amount.h"
#include "gfx/msg_box.h"
#include "gfx/static_label.h"
#include "framework/brand_name.h"

#include "gfx/tooltip.h"
#include "platform/sys/folders.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "shell/community_tools.h"
#include "shell/login_guard.h"
#include "protocol/message.h"
#include "protocol/message_types.h"
#include "shared/table_settings.h"
#include "table/model/seat_model.h"
#include "table/own_player_area.h"
#include "table/table_controls.h"
#include "shell/table_host.h"
#include "table/table_timers.h"
#include "platform/ui/window.h"
#include "table/table_layout.h"

using namespace tablelayout;

namespace {

// These numbers take part in the range test at the end of OnMenuCommand. 32818 and 32839 lie
// within 32817 to 32900 and need no case of their own, while 32901 is just past the range and has
// one.
enum : uint32_t {
    kAddBuddyCommand = 194,
    kShowBuddiesCommand = 195,
    kBuyInCommand = 130,
    kNoCommand = 180,
    kIgnoreCommand = 32801,
    kAllowCommand = 32802,
    kIgnoreListCommand = 32803,
    kNotesCommand = 32806,
    kStatsCommand = 32807,
    kWhatsNewCommand = 32810,
    kSupportFormCommand = 32814,
    kSupportEmailCommand = 32815,
    kMyTurnSoundCommand = 32818,
    kFourColourCommand = 32839,
    kHandHistoryCommand = 32901,
};

// Commands passed on to the frame unchanged. The Help submenu's numbers are all here, and so is
// 32815, the support e-mail entry, which has no case in the switch. A new Help entry must be added
// here, get a case or fall in the range, or OnMenuCommand returns false for it.
constexpr uint32_t kLobbyCommands[] = {32771, 32795, 32796, 32797, 32798, 32799, 32800, 32941, 32778, 32805, 32815};

constexpr int32_t kHandSummaryType = 88;

// True when the file under the program folder opens for reading at this moment; the stream closes
// again as the temporary goes.
bool CanOpen(const char* relative)
{
    return std::ifstream(platform::ResolveDataPath(platform::ProgramFolder(), relative)).is_open();
}

} // namespace

std::string MenuCaptionText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

// With "AB-7-120" the first "-" gives the prefix "AB", the last one gives the number 120, and the
// result is "AB-119". With a single "-" both searches find the same place.
std::string PreviousHandId(const std::string& handId)
{
    const size_t first = handId.find('-');
    if (first == std::string::npos)
        return handId;
    const std::string last = handId.substr(handId.rfind('-') + 1);
    long long value = 0;
    // Reading stops at the first character that is not a digit, so "120x5" counts as 120.
    for (char c : last) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping above 10^12 keeps the next multiplication by ten far inside the range of long
        // long, however many digits the id has.
        if (value > 1000000000000LL)
            break;
    }
    return handId.substr(0, first) + "-" + std::to_string(value - 1);
}

void TableMenus::ShowOptionsMenu(ui::Point screen)
{
    ui::Menu menu;
    menu.AppendItem(kHandHistoryCommand, "Hand History");
    menu.AppendItem(kNotesCommand, "Player Notes");
    menu.AppendItem(kStatsCommand, "Player Stats");
    menu.AppendItem(kIgnoreListCommand, "Player Ignore List");
    menu.AppendSeparator();
    const bool onlyMyTurn = m_host.GetSettingBool("OnlyMyTurnSound");
    for (const OptionsMenuEntry& entry : m_host.OptionsMenu()) {
        if (entry.separator) {
            menu.AppendSeparator();
            continue;
        }
        uint32_t flags = entry.checked ? uint32_t(ui::Menu::kChecked) : 0u;
        // The flag is added to the others, so a checked entry stays checked while it is grayed.
        if (entry.command == kMyTurnSoundCommand && onlyMyTurn)
            flags |= ui::Menu::kGrayed;
        menu.AppendItem(entry.command, entry.caption, flags);
    }
    // The entry appears only when all three four-colour pictures can be opened, so the player is
    // not offered a deck that cannot be drawn.
    if (CanOpen("imageFiles\\CardsUp4.bmp") && CanOpen("imageFiles\\SmallCardsUp4.bmp") &&
        CanOpen("imageFiles\\CommCards4.jpg"))
        menu.AppendItem(kFourColourCommand, "Use 4 color deck",
                        m_host.GetSettingBool("4ColorCards") ? uint32_t(ui::Menu::kChecked) : 0u);
    menu.AppendSeparator();
    // Both support entries stay in the menu while logged out, but grayed.
    const uint32_t support = m_host.IsLoggedIn() ? 0u : uint32_t(ui::Menu::kGrayed);
    menu.AppendItem(kSupportFormCommand, "Support F&orm", support);
    menu.AppendItem(kSupportEmailCommand, "Support &Email", support);
    menu.AppendSeparator();
    ui::Menu& help = menu.AppendSubmenu("Help");
    help.AppendItem(32771, "Home Page");
    help.AppendItem(32795, "House Rules");
    help.AppendItem(32796, "Game Rules");
    help.AppendItem(32805, "Tournament schedule");
    help.AppendItem(32798, "Buddy List");
    std::string points = ToStd(m_host.PointsCaption());
    // The caption is used elsewhere as a label, so its colons are taken out here: "Points:"
    // becomes "Points".
    std::erase(points, ':');
    help.AppendItem(32799, points);
    help.AppendItem(32800, "Cashier");
    help.AppendItem(32778, "Frequently Asked Questions");
    help.AppendItem(32797, "Tournaments");
    menu.TrackPopup(&m_table.TopWindow(), screen);
}

// A seat that is missing, empty, held or nameless gives no menu, and the player selected before
// stays selected.
void TableMenus::ShowPlayerMenu(int32_t seat, ui::Point screen)
{
    const ZevozOeat* s = m_table.Seats() ? m_table.Seats()->Seat(seat) : nullptr;
    if (!s || s->occupant == kEmptySeat || s->occupant == kHeldSeat || s->name.empty())
        return;
    // Stored before the menu opens, because the command carries only a number and OnMenuCommand
    // reads the name from here.
    m_selectedPlayer = s->name;
    // Only the caption gets the doubled "&"; the buddy and ignore lookups need the name as it is.
    const std::string name = MenuCaptionText(ToStd(s->name));
    ui::Menu menu;
    if (!m_host.Buddies().FindBuddy(s->name)) {
        menu.AppendItem(kAddBuddyCommand, "Add '" + name + "' to buddy list");
    } else {
        // This entry is only a notice. It is grayed, and OnMenuCommand accepts kNoCommand without
        // doing anything.
        menu.AppendItem(kNoCommand, "'" + name + "' is your buddy!", ui::Menu::kGrayed);
        menu.AppendSeparator();
        menu.AppendItem(kShowBuddiesCommand, "Show buddy list");
    }
    menu.AppendItem(kNotesCommand, "Edit Player Note");
    m_host.Notes().MarkSeatMenuChoice();
    if (m_host.IgnoredPlayers().IsPlayerIgnored(ToStd(s->name)))
        menu.AppendItem(kAllowCommand, "Allow Player's Chat");
    else
        menu.AppendItem(kIgnoreCommand, "Ignore Player's Chat");
    menu.TrackPopup(&m_table.TopWindow(), screen);
}

// True means the command belongs here, even if it was refused because the player is logged out;
// false leaves it to the caller.
bool TableMenus::OnMenuCommand(uint32_t id)
{
    // The pointer turns null if the window is destroyed while a call below is running.
    QPointer<ui::Window> self(&m_table.TopWindow());
    // True means the player is logged out and the command must stop.
    auto notLoggedIn = [this](const char* feature) {
        return RefuseWhileLoggedOut(m_host.IsLoggedIn(), &m_table.TopWindow(), feature);
    };
    switch (id) {
    case kHandHistoryCommand:
        if (!notLoggedIn("hand history"))
            m_host.RunFrameCommand(id);
        return true;
    case kNotesCommand:
        // The login check comes first so that the window is tested after it; if the window went
        // away meanwhile, no member is touched.
        if (notLoggedIn("player notes") || !self)
            return true;
        // An open note is closed before the next one opens. The options menu gives this command
        // too, and then the note is for the player selected last.
        m_host.Notes().ClosePlayerNote();
        m_host.Notes().OpenPlayerNote(m_host.ScreenName(), m_selectedPlayer);
        return true;
    case kStatsCommand:
        if (!notLoggedIn("player statistics"))
            m_host.Stats().ShowStatsForGame(ToStd(m_table.Settings().gameCode));
        return true;
    case kIgnoreListCommand: m_host.IgnoredPlayers().RunIgnoreListDialog(); return true;
    case kIgnoreCommand: m_host.IgnoredPlayers().AddIgnoredPlayer(ToStd(m_selectedPlayer)); return true;
    case kAllowCommand: m_host.IgnoredPlayers().RemoveIgnoredPlayer(ToStd(m_selectedPlayer)); return true;
    case kAddBuddyCommand: m_host.Buddies().AddBuddy(m_selectedPlayer); return true;
    case kShowBuddiesCommand: m_host.Buddies().ShowBuddyList(true); return true;
    case kWhatsNewCommand: m_host.RunFrameCommand(id); return true;
    // The form is not opened here; the window gets a message and deals with it in its own handler.
    case kSupportFormCommand: m_table.TopWindow().Post(kInfoPageMessage); return true;
    case kBuyInCommand: m_table.SitDown(false, m_table.OwnSeat(), m_table.Amount()); return true;
    case kNoCommand: return true;
    default: break;
    }
    for (uint32_t lobby : kLobbyCommands)
        if (id == lobby) {
            m_host.RunFrameCommand(id);
            return true;
        }
    // Takes in the table's setting commands, such as 32818 for the turn sound and 32839 for the
    // four-colour deck, without a case for each.
    if (id >= 32817 && id <= 32900) {
        m_host.RunFrameCommand(id);
        return true;
    }
    return false;
}

// The order of the tests matters: the all-in notice comes first, then the tip for someone not
// playing, then the tourney's rebuy, and only what is left reaches the ordinary buy-in.
void TableMenus::OfferMoreChips()
{
    const int32_t ownSeat = m_table.OwnSeat();
    const int32_t tableType = m_table.Settings().tableType;
    const ZevozOeat* own = m_table.Seats() ? m_table.Seats()->Seat(ownSeat) : nullptr;
    const CStaticLabel* chipsLabel = m_table.OwnArea().Label(1);
    const std::string ownText = chipsLabel ? chipsLabel->LabelText() : std::string();
    // The all-in state is read from the text of the own area's label, so this literal must match
    // that label's text exactly.
    if (tableType == 1 && ownText == "* All In *") {
        ui::MessageBox(&m_table.TopWindow(), "You can get more chips after this hand is over", kBrandProductName);
        return;
    }
    if (!m_table.IsSeated() || !own) {
        if (CToolTip2* tip = m_table.WindowControls().rakeTip) {
            tip->SetText("You can buy more chips\nwhile playing by clicking\nthis button");
            // The tip is placed 50 above the button's top.
            tip->ShowAt(ui::Point{kSkinButtons[7].at.x, kSkinButtons[7].at.y - 50}, true);
            m_table.TopWindow().SetTimer(TableTimers::kRakeTip, TableTimers::kTipMs);
        }
        return;
    }
    // A tourney's rebuy is the tourney's price for its chips, asked as the server would ask.
    if (tableType == 2 && m_rebuyOffered) {
        // Zero seconds means a box without a time limit and a text that names none.
        ShowRebuyPrompt(false, 0);
        return;
    }
    std::string chips = ToStd(own->chipsText);
    // The seat's text may group its digits, so "1,250" is parsed as "1250".
    std::erase(chips, ',');
    m_table.SitDown(false, ownSeat, ParseAmountStr(TString(chips)));
}

// The player's own history is tried first. Only when it lacks the hand is a message sent, and that
// carries the table's name, not the hand id.
void TableMenus::ShowPreviousHand()
{
    if (m_table.HandId().empty())
        return;
    const std::string previous = PreviousHandId(ToStd(m_table.HandId()));
    if (OpenHandInHistory(previous))
        return;
    m_table.SendTableMessage(std::make_unique<CQZMessage>(kHandSummaryType, m_table.Settings().name));
}

// Nothing is shown unless there is a history path, the hand is found in that file and its link is
// not empty; each failure returns false, so that ShowPreviousHand can ask by message instead.
bool TableMenus::OpenHandInHistory(const std::string& handId)
{
    std::string path;
    if (!m_host.HandHistoryPath(path))
        return false;
    std::string link;
    CommunityHandHistory& tools = m_host.HandHistoryPage();
    if (!tools.FindLinkInFile(path, handId, link) || link.empty())
        return false;
    tools.ShowHandHistory(link, &m_table.TopWindow(), true, true);
    return true;
}

bool TableMenus::MayUseTable() const
{
    return !m_table.Settings().vip || m_host.HasPrivateAccess();
}

// The multi-table tourney's rebuy and add-on offer, and the player's answer to it.
std::string RebuyPromptText(bool addOn, const std::string& price, int seconds)
{
    // snprintf cuts the text to the buffer and ends it with a null, so a very long price shortens
    // the message instead of overrunning it.
    char text[512];
    // Two questions give four texts: add-on or rebuy, with or without a time limit. A rebuy with
    // 30 seconds gets the "You may Rebuy now" text, and 0 or a negative number drops the sentence
    // about time.
    if (addOn && seconds >= 1)
        std::snprintf(text, sizeof text,
                      "Add-on Period:\n\nFor %s you will get 2,000 additional chips.  You have %d seconds to "
                      "respond.\nNo response is assumed to be \"no thanks.\" Do you wish to make this purchase?",
                      price.c_str(), seconds);
    else if (addOn)
        std::snprintf(text, sizeof text,
                      "Add-on Period:\n\nFor %s you will get 2,000 additional chips.\nDo you wish to make this "
                      "purchase?",
                      price.c_str());
    else if (seconds >= 1)
        std::snprintf(text, sizeof text,
                      "You may Rebuy now:\n\nFor %s you will get 2,000 chips.  You have %d seconds to respond.\nNo "
                      "response is assumed to be \"no thanks.\" Do you wish to make this purchase?",
                      price.c_str(), seconds);
    else
        std::snprintf(text, sizeof text, "For %s you will get 2,000 chips.\nDo you wish to make this purchase?",
                      price.c_str());
    return text;
}

void TableMenus::ShowRebuyPrompt(bool addOn, int seconds)
{
    const std::string text = RebuyPromptText(addOn, ToStd(m_table.Settings().minRebuy), seconds);
    // Seconds below 1 become 0 before the cast; -1 cast directly would be a time limit of over
    // four billion. The 1 or 0 after the message number tells an add-on's answer from a rebuy's.
    QZMessageBox(&m_table.TopWindow(), text, addOn ? "Multi-Table tourney Add-on" : "Multi-Table tourney Re-buy",
                 CQZMsgBox::kIconQuestion, seconds >= 1 ? uint32_t(seconds) : 0, kRebuyAnswerMessage, addOn ? 1 : 0,
                 CQZMsgBox::kYesNo, false);
}

void TableMenus::OnRebuyAnswer(bool addOn, intptr_t answer)
{
    // The box reports its answer, then -1 as it closes.
    if (answer == -1)
        return;
    // Reached only for a real answer. If the closing -1 came this far it would go out as a second
    // reply, "RB" 0, right after a yes.
    auto message = std::make_unique<CQZMessage>(msgtype::kRebuyPrompt, m_table.Settings().name);
    message->Set("RB", answer > 0 ? "1" : "0");
    if (addOn)
        message->Set("AO", "1");
    m_table.SendTableMessage(std::move(message));
}
