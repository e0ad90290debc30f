/*
 * Declares the adapter that lets table windows reach the main frame through the TableHost
 * interface, without knowing the frame's class. Each override forwards to the frame, to an object
 * the frame gives access to, or to a process-wide service. The adapter keeps no copies of its own,
 * so its answers follow the frame's present state.
 */
#pragma once
// The frame's side of the table windows: what a table asks of the frame.
#include <functional>
#include <memory>
#include <mutex>

#include "protocol/message.h"
#include "shared/table_view.h"
#include "shell/table_host.h"

struct ZevozOettings;

// A forward declaration is enough, as only a reference is kept; the source file includes the full
// class.
class CMainFrame;

class FrameTableHost final : public TableHost {
public:
    // The frame is kept by reference and must outlive this object.
    explicit FrameTableHost(CMainFrame& frame) : m_frame(frame) {}

    bool IsLoggedIn() const override;
    bool IsCashierAvailable() const override;
    bool HasPrivateAccess() const override;
    TString ScreenName() const override;
    TString CageId() const override;
    TString InfoPage() const override;
    TString SkinCode() const override;
    MessageSink& GameLink() override;
    void PostToFrame(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
    // Takes ownership of the message.
    void PostServerMessage(std::unique_ptr<CQZMessage> message) override;
    void PlayGameSound(std::string_view file, bool ownTurn) override;
    bool GetSettingBool(const char* name) const override;
    TString GetSettingText(const char* name) const override;
    void SetSettingInt(const char* name, int32_t value) override;
    // Works as a pair with YourTurn: both look for another table awaiting an action to decide on
    // the turn sound.
    void AnswerSent(const TableView* table) override;
    void PostWaitingListRequest(const TString& table) override;
    void YourTurn(TableView* table, bool repeat) override;
    TString AllInsText() const override;
    CommunityChat& Chat() override;
    CommunityManagerChat& ManagerChat() override;
    CommunityIgnoreList& IgnoredPlayers() override;
    CommunityBuddies& Buddies() override;
    CommunityNotes& Notes() override;
    CommunityStats& Stats() override;
    CommunityHandHistory& HandHistoryPage() override;
    TableChatFeed* ChatWindowFeed() override;
    bool HasLobby() const override;
    void RequestTourneyStatus(const TString& tourneyId) override;
    std::vector<std::string> News() const override;
    ui::Size ScreenSize() const override;
    // The same lock for every host object, not one for each.
    std::recursive_mutex& HandHistoryLock() override;
    std::string HandHistoryTime() override;
    bool HandHistoryPath(std::string& path) override;
    bool OpenAddress(const TString& address) override;
    // Leaves the seat request in the account, then brings up the log-in dialog.
    void AskLogInForSeat(const TString& table, int32_t seat) override;
    void MarkTable(const TString& name) override;
    int RunBuyInDialog(ui::Window* owner, const ZevozOettings& table, bool sitDown, int32_t seat,
                       int32_t chipsAtTable) override;
    ChatCharFormat ChatFormat(int n) const override;
    TString ManagerChatPrompt() const override;
    std::vector<OptionsMenuEntry> OptionsMenu() const override;
    TString PointsCaption() const override;
    void RunFrameCommand(uint32_t command) override;

private:
    CMainFrame& m_frame;
};
