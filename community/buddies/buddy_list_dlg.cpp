/*
 * Keeps the buddy window in step with the buddy book and turns the user's choices into messages.
 * Statuses arrive in OnMessage, which applies them to m_book, passes on an alert if there is one
 * and refills the list from the book. Buttons, keys and menu choices arrive in OnCommand as ids;
 * adding, removing and privacy go to the game sink, a chosen tournament to the list sink. Message
 * boxes run their own event loop, so code that continues after one has to check again what it
 * relies on.
 */
#include "community/buddies/buddy_list_dlg.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "community/buddies/buddy_list_ctrl.h"
#include "community/community_look.h"
#include "gfx/community_pictures.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_text.h"
#include "shell/brand_texts.h"
#include "shell/open_address.h"
#include "shell/settings.h"
#include "shell/skin_look.h"

namespace {

constexpr char kAddHelpSetting[] = "addbuddyhelp";
constexpr char kAddHelpText[] =
    "Please note that there is an easier way to add players to your buddy list!\n\nWhile watching or sitting at a "
    "table, you can always right click on a player's avatar\nand select 'Add player to buddy list'.\n\nEnjoy!";

std::unique_ptr<CQZMessage> Named(int32_t type, const char* key, std::string_view value)
{
    auto message = std::make_unique<CQZMessage>(type);
    message->Set(key, TString(value));
    return message;
}

} // namespace

CBuddyListDlg::CBuddyListDlg(BuddyListLinks links)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_links(std::move(links))
{
    // Links left unset get their defaults here. The clock and openHelp are later called without a
    // test, so they must be filled; watchTable and alert may stay empty and are tested before use.
    if (!m_links.game)
        m_links.game = &GameLinkSink();
    if (!m_links.list)
        m_links.list = &ListLinkSink();
    if (!m_links.clock)
        m_links.clock = [] { return platform::MonotonicMs(); };
    if (!m_links.openHelp)
        m_links.openHelp = [](const TString& address) { OpenAddress(address); };
    SetTitle("Buddy List");
    BuildControls();
    Refill();
    // Registered last, because a status leads to Refill, which needs the list that BuildControls
    // makes.
    m_handler = RegisterMessageHandler(kStatusType, this);
}

CBuddyListDlg::~CBuddyListDlg() = default;

void CBuddyListDlg::BuildControls()
{
    if (!SetSkinBackground(this, SkinPicture(kBuddyBackdrop.file)))
        SetClientSize({kBuddyBackdrop.width, kBuddyBackdrop.height});
    // The menu bar: two titles that drop their menus down.
    const auto title = [this](uint32_t id, const char* text, int x) {
        auto* button = new ui::PushButton(this, id, text);
        static_cast<QPushButton*>(button->QtButton())->setFlat(true);
        StyleSkinText(button->QtButton(), kSkinPsHeader, 1);
        button->MoveTo(ui::Rect::FromXywh(x, 6, 62, 20));
        return button;
    };
    m_options = title(kOptionsTitle, "Options", 12);
    m_help = title(kHelpTitle, "Help", 76);

    m_list = new CBuddyListCtrl(this);
    m_list->onContextMenu = [this](const BuddyEntry& entry, ui::Point at) { ShowContextMenu(entry, at); };
    m_list->onDeleteKey = [this] { Command(kRemoveSelected); };

    m_nameLabel = new ui::Static(this, 0xFFFF, "Buddy's name:");
    StyleSkinText(m_nameLabel->Widget(), kSkinPsStatic, 1);
    m_edit = new ui::EditBox(this);
    StyleSkinField(m_edit->Line());
    m_edit->Line()->setMaxLength(64);
    // Enter in the name field runs the same command as the Add button, so both paths share
    // AddTypedName.
    QObject::connect(m_edit->Line(), &QLineEdit::returnPressed, this, [this] { Command(kAdd); });
    m_add = new ui::PushButton(this, kAdd, "Add");
    StyleSkinButton(m_add->QtButton());
    // Places the controls once by hand, since an OnSize that came before the list existed returned
    // without doing anything.
    OnSize(ui::Size{width(), height()});
}

void CBuddyListDlg::OnSize(ui::Size size)
{
    if (!m_list)
        return;
    const int w = size.cx;
    m_list->MoveTo(ui::Rect{14, 34, w - 14, 346});
    m_nameLabel->MoveTo(ui::Rect::FromXywh(14, 358, w - 28, 18));
    // With w = 300 the field spans 14 to 222 and the button 230 to 286, which leaves a gap of 8
    // between them and the margin of 14 on the right.
    m_edit->MoveTo(ui::Rect::FromXywh(14, 380, w - 28 - 64, 24));
    m_add->MoveTo(ui::Rect::FromXywh(w - 14 - 56, 379, 56, 26));
}

void CBuddyListDlg::ShowBuddyList(bool show)
{
    if (!show) {
        m_list->Tip().Hide();
        Show(false);
        return;
    }
    // The rows may be down to the bare headers after ResetList, so they are rebuilt from the book
    // before the window shows.
    Refill();
    Show();
    Restore();
    BringToFront();
}

void CBuddyListDlg::SetBuddyPrivacy(bool all)
{
    // Only records the setting in the book; unlike ChoosePrivacy it sends no message.
    m_book.SetPrivacy(all);
}

void CBuddyListDlg::MuteBuddyNoticesAfterLogin()
{
    // Uses the same clock that OnMessage passes to Apply, so the two times can be compared.
    m_book.MuteAfterLogin(m_links.clock());
}

void CBuddyListDlg::ResetList()
{
    m_list->Tip().Hide();
    // The two headers are given literally instead of being asked from the book, so m_book keeps
    // its buddies.
    m_list->Fill({{BuddyRow::kOnlineHeader, nullptr}, {BuddyRow::kOfflineHeader, nullptr}});
}

void CBuddyListDlg::ForgetBuddies()
{
    // The rows point to entries of the book, so they must be emptied together with it.
    m_book.Clear();
    ResetList();
}

bool CBuddyListDlg::FindBuddy(const TString& name, BuddyEntry* out) const
{
    const BuddyEntry* entry = m_book.Find(ToStd(name));
    // The caller's entry is written only on a match and otherwise keeps its old content.
    if (entry && out)
        *out = *entry;
    return entry != nullptr;
}

void CBuddyListDlg::AddBuddy(const TString& name)
{
    if (!name.empty())
        Send(m_links.game, Named(kAddType, "N", ToStd(name)));
}

void CBuddyListDlg::OnMessage(CQZMessage& message)
{
    if (message.Type() != kStatusType)
        return;
    const BuddyBook::Update update = m_book.Apply(message, m_links.clock());
    // An update that names no entry raises no alert and leaves the rows as they are.
    if (!update.entry)
        return;
    if (!update.alert.empty() && m_links.alert)
        m_links.alert(update.alert);
    Refill();
}

void CBuddyListDlg::Refill()
{
    m_list->Fill(m_book.Rows());
}

void CBuddyListDlg::Send(MessageSink* sink, std::unique_ptr<CQZMessage> message)
{
    if (sink)
        sink->Send(std::move(message));
}

void CBuddyListDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kAdd: AddTypedName(); break;
    case kRemoveSelected:
        // The Delete key on the list ends here as well. This path removes the selected buddy
        // without a question, unlike the context menu's command, and does nothing when a header or
        // no row is selected.
        if (const BuddyEntry* entry = m_list->SelectedEntry())
            RemoveBuddy(entry->name);
        break;
    case kOptionsTitle:
    case kHelpTitle: DropDown(id); break;
    case kPrivacyAll: ChoosePrivacy(true); break;
    case kPrivacyList: ChoosePrivacy(false); break;
    case kHelpCommand: m_links.openHelp(Brand().buddyHelpPage); break;
    default:
        // The range test relies on the numbering of the menu ids: the remove command is the
        // lowest, and the tournament places come last.
        if (id >= kBuddyRemoveCommand && id < kBuddyFirstTourneyCommand + kBuddyMenuPlaces)
            OnMenuCommand(id);
        break;
    }
}

bool CBuddyListDlg::OnClose()
{
    // Closing just hides the window, so the book and the message handler live on and statuses are
    // still taken in.
    ShowBuddyList(false);
    return false;
}

void CBuddyListDlg::AddTypedName()
{
    const std::string name = m_edit->Text();
    if (name.empty())
        return;
    if (!GetSettingBool(kAddHelpSetting)) {
        // Stored before the box opens, so another add made while it is showing does not bring up a
        // second one.
        SetSettingBool(kAddHelpSetting, true);
        // The window can be destroyed while the box is open. The QPointer then turns null, and the
        // members below must not be touched.
        QPointer<CBuddyListDlg> self(this);
        ui::MessageBox(this, kAddHelpText, "Tip: buddy lists", ui::Buttons::Ok, ui::Icon::Information);
        if (!self)
            return;
    }
    Send(m_links.game, Named(kAddType, "N", name));
    m_edit->SetText("");
}

void CBuddyListDlg::RemoveBuddy(const std::string& name)
{
    Send(m_links.game, Named(kRemoveType, "N", name));
    // The buddy leaves the book and the list at once, without waiting for an answer to the
    // message.
    m_book.Remove(name);
    Refill();
}

void CBuddyListDlg::ShowContextMenu(const BuddyEntry& entry, ui::Point screen)
{
    // Kept as a copy because the choice comes back later as a bare id, and by then a status may
    // have changed or removed the entry in the book.
    m_menuEntry = entry;
    ui::Menu menu;
    for (const BuddyMenuLine& line : BuildBuddyMenu(m_menuEntry, m_links.stakes)) {
        if (line.separator)
            menu.AppendSeparator();
        else
            menu.AppendItem(line.id, line.text, line.disabled ? uint32_t(ui::Menu::kGrayed) : 0u);
    }
    menu.TrackPopup(this, screen); // the choice comes back through OnCommand
}

void CBuddyListDlg::OnMenuCommand(uint32_t id)
{
    // A local copy keeps the name fixed across the boxes below, even if m_menuEntry is replaced
    // meanwhile.
    const BuddyEntry entry = m_menuEntry;
    if (id == kBuddyRemoveCommand) {
        // The buddy can leave the book between opening the menu and choosing from it. The user is
        // told so, and no message is sent.
        if (!m_book.Find(entry.name)) {
            ui::MessageBox(this, "'" + entry.name + "' has been removed from your buddy list.", "Buddy deleted.");
            return;
        }
        QPointer<CBuddyListDlg> self(this);
        const ui::Answer answer =
            ui::MessageBox(this, "Are you sure you want to delete '" + entry.name + "' from your buddy list ?",
                           "Delete buddy?", ui::Buttons::YesNo, ui::Icon::Question);
        // The pointer is tested before anything else, since m_book is gone when the window is.
        if (!self || answer == ui::Answer::No)
            return;
        // The buddy may have gone while the question was open.
        if (m_book.Find(entry.name))
            RemoveBuddy(entry.name);
        return;
    }
    if (id >= kBuddyFirstWatchCommand && id < kBuddyFirstWatchCommand + kBuddyMenuPlaces) {
        // The distance from the first watch id is the index: first plus 2 means tables[2]. The id
        // range covers all menu places, which can be more than the buddy has tables, so the index
        // is checked too.
        const size_t i = id - kBuddyFirstWatchCommand;
        if (i < entry.tables.size() && m_links.watchTable)
            m_links.watchTable(TString(std::to_string(entry.tables[i].id)));
        return;
    }
    // Tournament ids count from their own first id in the same way, and an index past the end
    // sends nothing.
    const size_t i = id - kBuddyFirstTourneyCommand;
    if (i < entry.tourneys.size())
        Send(m_links.list, Named(198, "T", std::to_string(entry.tourneys[i].id)));
}

void CBuddyListDlg::ChoosePrivacy(bool all)
{
    // The message goes out only if the book's ChoosePrivacy returns true.
    if (m_book.ChoosePrivacy(all))
        Send(m_links.game, Named(kPrivacyType, "BA", all ? "ALL" : "LIST"));
}

void CBuddyListDlg::FillOptionsMenu(ui::Menu& menu) const
{
    ui::Menu& privacy = menu.AppendSubmenu("Privacy");
    // Both check marks come from the same flag, read in opposite senses, so exactly one of the two
    // items is checked.
    privacy.AppendItem(kPrivacyAll, "Allow all users to see me",
                       m_book.PrivacyAll() ? uint32_t(ui::Menu::kChecked) : 0u);
    privacy.AppendItem(kPrivacyList, "Allow only users on my buddy list",
                       m_book.PrivacyAll() ? 0u : uint32_t(ui::Menu::kChecked));
}

void CBuddyListDlg::DropDown(uint32_t title)
{
    ui::Menu menu;
    if (title == kOptionsTitle)
        FillOptionsMenu(menu);
    else
        menu.AppendItem(kHelpCommand, "Buddy List Help ");
    ui::PushButton* button = title == kOptionsTitle ? m_options : m_help;
    // The popup takes a screen position, so the button's lower left corner is converted; the menu
    // then hangs directly under its title.
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    menu.TrackPopup(this, {below.x(), below.y()});
}
