/*
 * Lets the player edit the ignore list. The constructor fills the list box from the IgnoreList,
 * and from then on each action changes both the box and the list, then calls UpdateButtons so that
 * the buttons match what can be done. Changes take effect at once, so closing the dialog has
 * nothing left to apply. Messages to the player go through m_notice, which a caller can replace.
 */
#include "community/ignore/ignore_dialog.h"

#include <QLineEdit>
#include <QListWidget>

#include "community/community_look.h"
#include "community/core/ignore_list.h"
#include "gfx/msg_box.h"
#include "gfx/sheet_table.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/static_text.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kSize{314, 355};
constexpr const char* kCannotAdd = "Can not add player";
constexpr const char* kFullText = "Your ignore list is full!\n\nIf you want to ignore another player, you must\nremove "
                                  "one of the players from your ignore list first.";

// A count and not a flag, so IsOpen stays true until the last of several dialogs is gone.
int g_open = 0;

ui::Static* Caption(ui::Window* parent, const char* text, const ui::Rect& r, int font)
{
    auto* label = new ui::Static(parent, 0, text, ui::Static::kLeft);
    StyleSkinText(label->Widget(), kSkinDlgLogin, font);
    // The rectangle holds edges, not a size: {20, 16, 294, 40} becomes a label 274 wide and 24
    // high.
    label->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return label;
}

} // namespace

CChatBan::CChatBan(ui::Window* owner, IgnoreList& list, Notice notice)
    : ui::Window(owner, ui::WindowKind::Dialog), m_ignore(list), m_notice(std::move(notice))
{
    SetTitle("Ignore List");
    if (!SetSkinBackground(this, SkinFrame(kSheetWaiting, 0)))
        SetClientSize(kSize);
    // Without a notice from the caller, messages go to a box owned by this dialog. The lambda
    // captures this, which holds because the dialog keeps the function as its own member.
    if (!m_notice) {
        m_notice = [this](const std::string& text, const std::string& caption) {
            QZMessageBox(this, text, caption, CQZMsgBox::kIconInformation);
        };
    }

    Caption(this, "Ignored Players", {20, 16, 294, 40}, 4);
    m_list = new ui::ListBox(this, kList, true);
    m_list->setGeometry(20, 44, 274, 150);
    StyleSkinField(m_list->List());
    m_allowPlayer = new ui::PushButton(this, kAllowPlayer, "Allow Player's Chat");
    m_allowPlayer->setGeometry(20, 202, 150, 26);
    m_allowAll = new ui::PushButton(this, kAllowAll, "Allow All");
    m_allowAll->setGeometry(180, 202, 114, 26);

    Caption(this, "Screen name to ignore:", {20, 248, 294, 268}, 1);
    m_name = new ui::EditBox(this);
    m_name->setGeometry(20, 272, 164, 26);
    m_name->Line()->setMaxLength(kNameLimit);
    StyleSkinField(m_name->Line());
    m_ignoreButton = new ui::PushButton(this, kIgnore, "Ignore Chat");
    m_ignoreButton->setGeometry(194, 272, 100, 26);
    m_ignoreButton->SetDefault(true);
    for (ui::PushButton* button : {m_allowPlayer, m_allowAll, m_ignoreButton})
        StyleSkinButton(button->QtButton());
    // Connected after the buttons exist, since UpdateButtons uses all three of them.
    QObject::connect(m_name->Line(), &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    QObject::connect(m_name->Line(), &QLineEdit::returnPressed, this, [this] { IgnoreTypedName(); });

    for (const std::string& name : m_ignore.GetIgnoredNames())
        m_list->AddString(name);
    UpdateButtons();
    ++g_open;
}

CChatBan::~CChatBan()
{
    --g_open;
}

bool CChatBan::IsOpen()
{
    return g_open > 0;
}

ui::PushButton* CChatBan::Button(uint32_t id) const
{
    switch (id) {
    case kIgnore: return m_ignoreButton;
    case kAllowPlayer: return m_allowPlayer;
    case kAllowAll: return m_allowAll;
    default: return nullptr;
    }
}

void CChatBan::UpdateButtons()
{
    // "Ignore Chat" needs a typed name, "Allow Player's Chat" a selected row, and "Allow All" at
    // least one ignored player. CurSel is negative when no row is selected.
    m_ignoreButton->Enable(!m_name->Text().empty());
    m_allowPlayer->Enable(m_ignore.Size() != 0 && m_list->CurSel() >= 0);
    m_allowAll->Enable(m_ignore.Size() != 0);
}

void CChatBan::IgnoreTypedName()
{
    const std::string name = m_name->Text();
    // Return in the name field comes here directly, even while the button is disabled for an empty
    // name.
    if (name.empty())
        return;
    // The list ignores case, so the check does too.
    if (m_ignore.IsPlayerIgnored(name)) {
        m_notice("Player \"" + name + "\" is already on your ignore list...", kCannotAdd);
        return;
    }
    // The name is cleared from the field when it has joined the list; after a refusal it stays
    // there for the player to correct.
    switch (m_ignore.AddPlayer(name)) {
    case IgnoreList::AddResult::kAdded:
        m_list->AddString(name);
        m_name->SetText("");
        break;
    case IgnoreList::AddResult::kAlreadyListed:
        m_notice("Player \"" + name + "\" is already on your ignore list...", kCannotAdd);
        break;
    case IgnoreList::AddResult::kFull: m_notice(kFullText, kCannotAdd); break;
    case IgnoreList::AddResult::kBadName: m_notice("\"" + name + "\" is not a player's name.", kCannotAdd); break;
    // Handled like kAdded in the window, because the name is in force although the save failed.
    case IgnoreList::AddResult::kNotSaved:
        // Ignored for this session; the player learns it will not last.
        m_list->AddString(name);
        m_name->SetText("");
        m_notice("Your ignore list could not be saved.", kCannotAdd);
        break;
    }
    UpdateButtons();
}

void CChatBan::AllowSelected()
{
    const int row = m_list->CurSel();
    if (row < 0)
        return;
    // Read before the row is deleted, because afterwards the same index would mean another name or
    // none. RemovePlayer works by name, not by row.
    const std::string name = m_list->ItemText(row);
    m_list->DeleteString(row);
    m_ignore.RemovePlayer(name);
    UpdateButtons();
}

void CChatBan::AllowAll()
{
    // Box and list are emptied together, so UpdateButtons then disables both "Allow" buttons.
    m_list->ResetContent();
    m_ignore.AllowAll();
    UpdateButtons();
}

void CChatBan::OnCommand(uint32_t id)
{
    switch (id) {
    case kIgnore: IgnoreTypedName(); break;
    case kAllowPlayer: AllowSelected(); break;
    case kAllowAll: AllowAll(); break;
    default: break;
    }
}

void CChatBan::OnNotify(uint32_t id, uint32_t code)
{
    // A new selection changes whether a single player can be allowed, so the buttons are worked
    // out again.
    if (id == kList && code == ui::kNotifySelChange)
        UpdateButtons();
}

bool CChatBan::OnClose()
{
    // The same result as Escape gives, so a caller cannot tell the two ways of leaving apart.
    EndModal(2);
    return true;
}

bool CChatBan::OnKey(const ui::KeyEvent& event)
{
    // Acts on the press, not the release. Other keys return false as not handled here.
    if (event.down && event.key == ui::kKeyEscape) {
        EndModal(2);
        return true;
    }
    return false;
}
