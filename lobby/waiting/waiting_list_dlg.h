#pragma once
// The player's waiting lists: join one table's list or any table's of a game and stakes,
// leave some or all of them, and see where the player stands. Modal; one at a time, through
// the frame's waiting-list slot, which also brings it the server's status answers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/core/ring_record.h"
#include "lobby/waiting/waiting_model.h"
#include "platform/ui/window.h"
#include "shell/frame_dialogs.h"

class MessageSink;
namespace ui {
class ComboBox;
class ListView;
class PushButton;
class RadioButton;
} // namespace ui

// What the window needs of the lobby and the frame.
class WaitingListHost {
public:
    virtual ~WaitingListHost() = default;
    virtual bool HasRealMoneyAccount() const = 0;
    // The lobby's ring rows of a game (0-5), of all six (6), or of the current one (-1).
    virtual std::vector<LobbyListRecord> RingRows(int gameIndex) = 0;
    virtual std::optional<LobbyListRecord> FindRingRow(const std::string& tableId) = 0;
    virtual int OpenTables() const = 0;
    virtual int WaitingLists() const = 0;
    virtual void Notice(const std::string& text, const std::string& caption) = 0;
    virtual bool AcquireSlot(WaitingListView* dialog) = 0;
    virtual void ReleaseSlot(const WaitingListView* dialog) = 0;
    virtual MessageSink& Game() = 0;
};

struct WaitingDialogRequest {
    std::string tableId, tableName, gameCode, gameText; // all empty without a table
    bool realMoney = true;
    int gameIndex = 6;
};

class CWaitingListDlg : public ui::Window, public WaitingListView {
public:
    enum : uint32_t {
        kCancel = 2,
        kPlayers = 1079,
        kOneTable = 1085,
        kAnyTable = 1086,
        kGameType = 1087,
        kStakes = 1088,
        kRemoveAll = 1089,
        kRemove = 1090,
        kLists = 1091,
        kAddMe = 1104,
        kPlayMoney = 1115,
        kRealMoney = 1116,
    };
    static constexpr const char* kAnotherOpenText =
        "Another waiting list window is currently open. Please close it and try again.";
    static constexpr const char* kNoTablesText =
        "There are no tables currently running. Please try to join waiting lists later.";

    CWaitingListDlg(WaitingListHost& host, WaitingDialogRequest request);
    ~CWaitingListDlg() override;

    // The opening checks, then the window until Cancel; false when a check ended it.
    bool Run();
    // The checks and the first fill without the modal loop (Run calls it; tests too).
    bool Open();

    void OnStatus(CQZMessage& message) override;

    // For tests.
    ui::ListView& Lists() { return *m_lists; }
    ui::ComboBox& GameTypes() { return *m_gameTypes; }
    ui::ComboBox& Stakes() { return *m_stakes; }
    ui::RadioButton& OneTable() { return *m_oneTable; }
    ui::RadioButton& AnyTable() { return *m_anyTable; }

protected:
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    bool OnClose() override;

private:
    void BuildControls();
    void FillGameChoices(bool realMoney, const std::string& code);
    void FillStakes();
    void ChooseTable(bool one);
    void RequestStatus();
    void AddMe();
    void OnRemove();

    WaitingListHost& m_host;
    WaitingDialogRequest m_request;
    bool m_slotTaken = false;
    bool m_realMoney = true;
    GameChoices m_choices;
    std::vector<LobbyListRecord> m_rows;
    std::vector<WaitingEntry> m_entries; // by row data
    ui::RadioButton* m_oneTable = nullptr;
    ui::RadioButton* m_anyTable = nullptr;
    ui::RadioButton* m_playMoney = nullptr;
    ui::RadioButton* m_realMoneyButton = nullptr;
    ui::ComboBox* m_gameTypes = nullptr;
    ui::ComboBox* m_stakes = nullptr;
    ui::ComboBox* m_players = nullptr;
    ui::ListView* m_lists = nullptr;
};
