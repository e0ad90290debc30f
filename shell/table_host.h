#pragma once
// What a table window asks of the frame that owns it: the account, the game link, posts to
// the frame, game sounds, the settings, the community roles it uses and the lobby's tourney
// details. The frame gives the real one; tests give a recording one.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tstring.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "protocol/message.h"
#include "shell/options_menu.h"
#include "protocol/message_sink.h"
#include "shell/char_formats.h"

class CommunityBuddies;
class CommunityChat;
class CommunityHandHistory;
class CommunityIgnoreList;
class CommunityManagerChat;
class CommunityNotes;
class CommunityStats;
class TableChatFeed;
class TableView;
struct ZevozOettings;
namespace ui {
class Window;
}

class TableHost {
public:
    // The frame's messages that a table posts.
    static constexpr uint32_t kServerMessage = ui::AppMessage(2); // payload: a CQZMessage
    static constexpr uint32_t kBringLobby = ui::AppMessage(6);
    static constexpr uint32_t kShowChat = ui::AppMessage(9); // lparam: the table window
    static constexpr uint32_t kTableClosed = ui::AppMessage(0xB); // lparam: the table's TableView
    static constexpr uint32_t kWaitingList = ui::AppMessage(0x14);

    virtual ~TableHost() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual bool IsCashierAvailable() const = 0;
    // The account may sit at private (VIP) tables.
    virtual bool HasPrivateAccess() const { return false; }
    virtual TString ScreenName() const = 0;
    // The account text kept from the log-in for the table's information page.
    virtual TString CageId() const = 0;
    // The table-information page's address and the build's skin code sent with it.
    virtual TString InfoPage() const = 0;
    virtual TString SkinCode() const = 0;

    // Where a live table's messages go.
    virtual MessageSink& GameLink() = 0;
    virtual void PostToFrame(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0) = 0;
    // WM_APP+2: a message handled by the frame as if the server had sent it.
    virtual void PostServerMessage(std::unique_ptr<CQZMessage> message) = 0;

    virtual void PlayGameSound(std::string_view file, bool ownTurn) = 0;
    virtual bool GetSettingBool(const char* name) const = 0;
    virtual TString GetSettingText(const char* name) const = 0;
    // The player's answer changed a setting (the free-check warning turned off).
    virtual void SetSettingInt(const char* name, int32_t value) = 0;

    // An answer left this table: another table waiting for the player plays its turn sound.
    virtual void AnswerSent(const TableView* table) = 0;
    // A query waits for the player at this table: the turn sound, first-turn when no other
    // table waits, and the table brought forward where the settings say so.
    virtual void YourTurn(TableView* table, bool repeat) { (void)table, (void)repeat; }
    // The all-ins left to the account ("C" of type 10), for the ring tables' all-ins line.
    virtual TString AllInsText() const { return TString(); }
    // The waiting list of the named table, asked for by its first button.
    virtual void PostWaitingListRequest(const TString& table) = 0;

    // The community roles a table uses: its conversation in the chat window, the manager
    // chat, the ignore list, buddies, notes, statistics and the hand-history page.
    virtual CommunityChat& Chat() = 0;
    virtual CommunityManagerChat& ManagerChat() = 0;
    virtual CommunityIgnoreList& IgnoredPlayers() = 0;
    virtual CommunityBuddies& Buddies() = 0;
    virtual CommunityNotes& Notes() = 0;
    virtual CommunityStats& Stats() = 0;
    virtual CommunityHandHistory& HandHistoryPage() = 0;
    // The frame's chat window; null until the frame has made one.
    virtual TableChatFeed* ChatWindowFeed() = 0;
    // The lobby window exists (the side panel offers its tabs only then).
    virtual bool HasLobby() const = 0;
    // Asks the lobby for a tourney's details (type 198); nothing while there is no lobby.
    virtual void RequestTourneyStatus(const TString& tourneyId) = 0;
    // The news the table's ticker shows.
    virtual std::vector<std::string> News() const = 0;
    virtual ui::Size ScreenSize() const = 0;

    // Every table hands its closed hand over under this one lock.
    virtual std::recursive_mutex& HandHistoryLock() = 0;
    // The stamp each hand-history line begins with.
    virtual std::string HandHistoryTime() = 0;
    // The player's "CurrentHandHistory.html"; false when there is none to write.
    virtual bool HandHistoryPath(std::string& path) = 0;

    // The system browser; false when it could not be asked.
    virtual bool OpenAddress(const TString& address) = 0;

    // A free seat clicked while logged out: the frame keeps the table and seat for the log-in
    // it shows.
    virtual void AskLogInForSeat(const TString& table, int32_t seat) { (void)table, (void)seat; }
    // The table whose chat pane was selected becomes the frame's marked table.
    virtual void MarkTable(const TString& name) { (void)name; }

    // The buy-in dialog, modal over the owner: its result (1 sent, 2 cancelled), -1 when none
    // ran or the owner went away meanwhile.
    virtual int RunBuyInDialog(ui::Window* owner, const ZevozOettings& table, bool sitDown, int32_t seat,
                               int32_t chipsAtTable)
    {
        (void)owner, (void)table, (void)sitDown, (void)seat, (void)chipsAtTable;
        return -1;
    }

    // The frame's text formats for the side panel's chat and profile (0..6), and the question
    // asked before a manager chat.
    virtual ChatCharFormat ChatFormat(int n) const
    {
        (void)n;
        return ChatCharFormat{};
    }
    virtual TString ManagerChatPrompt() const { return TString(); }
    // The options menu's setting entries, in the settings table's order.
    virtual std::vector<OptionsMenuEntry> OptionsMenu() const { return {}; }
    // The brand's caption of the player's points, for the Help menu.
    virtual TString PointsCaption() const { return TString(); }
    // A menu command the frame runs: a setting's toggle (it reaches every open table), the
    // hand-history window, what's new, and the lobby's commands.
    virtual void RunFrameCommand(uint32_t command) { (void)command; }
    // The window that follows a table's moves while the frame's follow setting is on; null
    // when there is none or the setting is off.
    virtual ui::Window* TableCompanion() const { return nullptr; }
};
