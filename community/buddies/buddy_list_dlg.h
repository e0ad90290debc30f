#pragma once
// The buddy list window and the receiver of the buddy statuses (187). Made once with the
// community tools and hidden, never closed; its window shows on request. The Options and Help
// titles across its top drop down the privacy choice (checked) and the help page.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "community/core/buddy_book.h"
#include "community/core/buddy_menu.h"
#include "platform/ui/window.h"
#include "protocol/message_handlers.h"
#include "protocol/message_sink.h"

class CBuddyListCtrl;
namespace ui {
class EditBox;
class Menu;
class PushButton;
class Static;
} // namespace ui

// What the window reaches outside itself; tests record or replace each.
struct BuddyListLinks {
    MessageSink* game = nullptr; // 184-186; default: the game link
    MessageSink* list = nullptr; // 198; default: the list link
    std::function<bool(const TString& table)> watchTable; // the frame's table limit applies
    std::function<void(std::string_view text)> alert; // the news strips' buddy alert
    RingStakesLookup stakes; // the lobby's ring row of a table id
    std::function<uint64_t()> clock; // monotonic ms; default: the platform's
    std::function<void(const TString& address)> openHelp; // default: the system browser
};

class CBuddyListDlg : public ui::Window, public CQZMessageReceiver {
public:
    enum : uint32_t {
        kList = 1204,
        kNameEdit = 1202,
        kAdd = 1203,
        kRemoveSelected = 1089,
        kOptionsTitle = 1205,
        kHelpTitle = 1206,
        kHelpCommand = 32784,
        kPrivacyAll = 32785,
        kPrivacyList = 32786,
    };
    static constexpr int32_t kStatusType = 187;
    static constexpr int32_t kAddType = 184;
    static constexpr int32_t kRemoveType = 185;
    static constexpr int32_t kPrivacyType = 186;

    explicit CBuddyListDlg(BuddyListLinks links = {});
    ~CBuddyListDlg() override;

    // Shows and restores the window, or hides it.
    void ShowBuddyList(bool show);
    void SetBuddyPrivacy(bool all);
    void MuteBuddyNoticesAfterLogin();
    // Log-out: the rows go, the buddies stay for the next log-in.
    void ResetList();
    // Empties the book as well: the entries belong to the account that reported them.
    void ForgetBuddies();
    bool FindBuddy(const TString& name, BuddyEntry* out = nullptr) const;
    // Type 184 for the name (a seat's menu); the buddy shows once the server answers.
    void AddBuddy(const TString& name);

    void OnMessage(CQZMessage& message) override;

    BuddyBook& Book() { return m_book; }
    CBuddyListCtrl& List() { return *m_list; }
    ui::EditBox& NameEdit() { return *m_edit; }
    // The drop-down of a title, as it would show now (tests).
    void FillOptionsMenu(ui::Menu& menu) const;

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;
    void OnSize(ui::Size size) override;

private:
    void BuildControls();
    void Refill();
    void AddTypedName();
    void RemoveBuddy(const std::string& name);
    void ShowContextMenu(const BuddyEntry& entry, ui::Point screen);
    void OnMenuCommand(uint32_t id);
    void ChoosePrivacy(bool all);
    void Send(MessageSink* sink, std::unique_ptr<CQZMessage> message);
    void DropDown(uint32_t title);

    BuddyListLinks m_links;
    BuddyBook m_book;
    BuddyEntry m_menuEntry; // the buddy the last context menu was opened for
    CBuddyListCtrl* m_list = nullptr;
    ui::EditBox* m_edit = nullptr;
    ui::PushButton* m_add = nullptr;
    ui::PushButton* m_options = nullptr;
    ui::PushButton* m_help = nullptr;
    ui::Static* m_nameLabel = nullptr;
    MessageHandlerToken m_handler;
};
