#pragma once
// A table window built the way the frame builds it: from a table message (type 6) through
// the real factory, over the generated skin, offscreen. The host records what the table
// sends, posts and plays; boxes are answered from a list; settings live in memory and the
// clock is manual. Tests feed messages, step the picture timer by hand, then read the model,
// the messages and a few pixels.
#include <QTemporaryDir>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx/image_set.h"
#include "gfx/msg_box.h"
#include "platform/ui/message_box.h"
#include "shell/community_tools.h"
#include "table/dialog_table.h"
#include "table/side_panel/chat_feed.h"
#include "shell/table_host.h"

namespace tabletest {

using Fields = std::initializer_list<std::pair<const char*, const char*>>;

std::unique_ptr<CQZMessage> MakeMessage(int32_t type, const TString& name, Fields fields = {});

class RecordingSink final : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage> message) override;
    std::vector<std::unique_ptr<CQZMessage>> sent;
    // "type" or "type K=V K=V" for each message sent, keys in order.
    std::vector<std::string> Summary() const;
};

// The basic tools, which write the real page, with every hand they are given kept, and a
// chat window that keeps what the table feeds it.
class RecordingTools final : public BasicCommunityTools, public TableChatFeed {
public:
    struct Entry {
        std::string key;
        std::vector<std::string> lines;
    };
    void SetArchiveMode(int mode) override;
    int Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines) override;
    bool AddEntry(const std::string& path, bool force) override;
    bool IsPlayerIgnored(std::string_view name) const override { return ignored.count(std::string(name)) != 0; }
    void AddIgnoredPlayer(std::string_view name) override { ignored.insert(std::string(name)); }
    void RemoveIgnoredPlayer(std::string_view name) override { ignored.erase(std::string(name)); }
    std::set<std::string> ignored;
    // What the chat window was handed: "name|text" of each dealer line, "name|sender: text" of
    // each chat message.
    void AppendToPane(const TString& table, const TString& text, int) override
    {
        chatWindowLines.push_back(ToStd(table) + "|" + ToStd(text));
    }
    void OnChatMessage(const CQZMessage& message) override
    {
        TString text, sender;
        message.Get("M", text);
        message.Get("N", sender);
        chatWindowChat.push_back(ToStd(message.Name()) + "|" + ToStd(sender) + ": " + ToStd(text));
    }
    std::vector<std::string> chatWindowLines;
    std::vector<std::string> chatWindowChat;
    // The account's notes: player name to text.
    bool GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note) override
    {
        noteLookups.push_back(ToStd(account) + "|" + ToStd(player));
        const auto it = notes.find(ToStd(player));
        if (it == notes.end())
            return false;
        note.name = it->first;
        note.text = it->second;
        return true;
    }
    std::map<std::string, std::string> notes;
    std::vector<std::string> noteLookups;
    // Each opening of the notes editor: "account|player", with " (seat's menu)" when a seat's
    // player menu had marked it.
    void MarkSeatMenuChoice() override { seatMenuMark = true; }
    void OpenPlayerNote(const TString& account, const TString& player) override
    {
        noteOpenings.push_back(ToStd(account) + "|" + ToStd(player) +
                               (std::exchange(seatMenuMark, false) ? " (seat's menu)" : ""));
    }
    bool seatMenuMark = false;
    std::vector<std::string> noteOpenings;
    // Each statistics counter raised, with its table class code.
    void CountGameStat(GameStat stat, const std::string& code) override { stats.push_back({stat, code}); }
    std::vector<std::pair<GameStat, std::string>> stats;

    std::vector<Entry> entries;
    std::vector<std::string> pagesWritten;
    int archiveMode = -1;
};

class RecordingHost final : public TableHost {
public:
    struct Post {
        uint32_t message;
        uintptr_t wparam;
        intptr_t lparam;
    };

    RecordingHost();
    ~RecordingHost() override;

    bool IsLoggedIn() const override { return loggedIn; }
    bool IsCashierAvailable() const override { return cashierAvailable; }
    bool HasPrivateAccess() const override { return vip; }
    TString ScreenName() const override { return screenName; }
    TString CageId() const override { return cageId; }
    TString InfoPage() const override { return infoPage; }
    TString SkinCode() const override { return "ZKT"; }
    MessageSink& GameLink() override { return game; }
    void PostToFrame(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
    void PostServerMessage(std::unique_ptr<CQZMessage> message) override;
    void PlayGameSound(std::string_view file, bool ownTurn) override;
    bool GetSettingBool(const char* name) const override;
    TString GetSettingText(const char* name) const override;
    void SetSettingInt(const char* name, int32_t value) override { settings[name] = std::to_string(value); }
    void AnswerSent(const TableView*) override { ++answersSent; }
    void PostWaitingListRequest(const TString& table) override { waitingLists.push_back(ToStd(table)); }
    CommunityChat& Chat() override { return tools; }
    CommunityManagerChat& ManagerChat() override { return tools; }
    CommunityIgnoreList& IgnoredPlayers() override { return tools; }
    CommunityBuddies& Buddies() override { return tools; }
    CommunityNotes& Notes() override { return tools; }
    CommunityStats& Stats() override { return tools; }
    CommunityHandHistory& HandHistoryPage() override { return tools; }
    TableChatFeed* ChatWindowFeed() override { return &tools; }
    bool HasLobby() const override { return hasLobby; }
    void RequestTourneyStatus(const TString& id) override { tourneyRequests.push_back(ToStd(id)); }
    std::vector<std::string> News() const override { return news; }
    ui::Size ScreenSize() const override { return screen; }
    std::recursive_mutex& HandHistoryLock() override { return lock; }
    std::string HandHistoryTime() override { return time; }
    bool HandHistoryPath(std::string& path) override;
    bool OpenAddress(const TString& address) override;
    int RunBuyInDialog(ui::Window*, const ZevozOettings& table, bool sitDown, int32_t seat,
                       int32_t chipsAtTable) override
    {
        buyIns.push_back({ToStd(table.name), sitDown, seat, chipsAtTable});
        return 2;
    }

    void AskLogInForSeat(const TString&, int32_t seat) override { logInSeats.push_back(seat); }
    void MarkTable(const TString& name) override { marks.push_back(ToStd(name)); }
    std::vector<std::string> marks;
    void YourTurn(TableView*, bool repeat) override { turns.push_back(repeat); }
    TString AllInsText() const override { return allIns; }
    std::vector<bool> turns; // each turn sound asked for: its repeat flag
    TString allIns;
    void RunFrameCommand(uint32_t command) override { frameCommands.push_back(command); }
    ui::Window* TableCompanion() const override { return companion; }
    ui::Window* companion = nullptr;
    std::vector<uint32_t> frameCommands;
    std::vector<int32_t> logInSeats;

    struct BuyIn {
        std::string table;
        bool sitDown;
        int32_t seat;
        int32_t chipsAtTable;
    };
    std::vector<BuyIn> buyIns;
    bool loggedIn = true;
    bool cashierAvailable = true;
    bool vip = false;
    bool hasLobby = false;
    std::vector<std::string> tourneyRequests;
    TString screenName = "hero";
    TString cageId = "cage7";
    TString infoPage = "https://support.example/suggest?";
    RecordingSink game;
    std::vector<Post> posts;
    std::vector<std::unique_ptr<CQZMessage>> frameMessages;
    std::vector<std::string> sounds;
    int answersSent = 0;
    std::vector<std::string> waitingLists;
    std::map<std::string, std::string> settings;
    std::vector<std::string> news = {"Welcome to the tables", "Good luck!"};
    ui::Size screen = {1280, 1024};
    std::recursive_mutex lock;
    std::string time = "2026/12/12 17:00:00";
    std::string historyPath;
    std::vector<std::string> opened;
    RecordingTools tools;
    // The player's page, in a folder of its own.
    QTemporaryDir folder;
    // The page as it stands now; empty when it was never written.
    std::string Page() const;

    int CountPosts(uint32_t message) const;
};

// Boxes are answered from the list, in order; each request is kept.
class BoxAnswers {
public:
    BoxAnswers();
    ~BoxAnswers();
    void Push(ui::Answer answer) { m_answers.push_back(answer); }
    const std::vector<ui::MessageBoxRequest>& Asked() const { return m_asked; }

private:
    std::deque<ui::Answer> m_answers;
    std::vector<ui::MessageBoxRequest> m_asked;
};

// The countdown boxes shown now (modeless: the tests close them), and closing them all.
std::vector<CQZMsgBox*> ShownMsgBoxes();
void CloseMsgBoxes();

// A type 6 of the demo table: "Local Hold'em", 9 seats, no-limit Hold'em, play money.
std::unique_ptr<CQZMessage> DemoTableMessage(Fields overrides = {});

struct RigOptions {
    bool replay = false;
    ui::Size screen = {1280, 1024};
};

class TableRig {
public:
    // Builds the window from the type 6 (the demo table without one).
    explicit TableRig(std::unique_ptr<CQZMessage> table = nullptr, RigOptions options = {});
    explicit TableRig(Fields overrides, RigOptions options = {}) : TableRig(DemoTableMessage(overrides), options) {}
    ~TableRig();

    CDialogTable* window() const { return m_window.get(); }
    // The image set the window draws from (the frame's, whose sheets the options reload).
    GfxImageSet& images() { return m_images; }
    CDialogTable& operator*() const { return *m_window; }
    CDialogTable* operator->() const { return m_window.get(); }

    // One message through the table's route; then the picture is brought up to date.
    bool Feed(int32_t type, Fields fields = {});
    bool Feed(CQZMessage& message);
    // A recorded sequence, one message per line; a line that does not read fails the test.
    void Play(std::string_view lines);
    // Lands every event, composes and presents a frame: what a running timer would end with.
    void Settle();
    // The pixel of the window's display at (x, y).
    ui::ColorRef Pixel(int32_t x, int32_t y) const;

    RecordingHost host;
    BoxAnswers boxes;
    std::vector<std::string> failures;

private:
    GfxImageSet m_images;
    std::unique_ptr<CDialogTable> m_window;
};

} // namespace tabletest
