/*
 * Lets tests of the dispatcher check its decisions as text. FakeHost owns the lobby and the tools
 * and gives both the same log as itself, so lines from different takers stand in call order.
 * Public fields let a test choose what the fakes answer, such as whether a lobby exists or a table
 * agrees to close. AttachedLinks covers the sending side by turning queued messages into lines.
 * The log is held by reference, so it must outlive the fakes.
 */
#pragma once
// Recording stand-ins for what the main frame's dispatcher talks to: each call appends one
// line to a shared log, so a test reads the order in which the takers saw a message.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "protocol/connection_link.h"
#include "protocol/message.h"
#include "protocol/message_handlers.h"
#include "shell/community_tools.h"
#include "shell/lobby_view.h"
#include "shell/message_dispatcher.h"
#include "shared/table_view.h"

namespace dispatchtest {

using Log = std::vector<std::string>;

// Short form for a message type in log lines, such as "7" in "ticker:7".
inline std::string T(int32_t type)
{
    return std::to_string(type);
}

// Lobby without a window. List messages arrive with their ownership and are stored, while the
// other messages are only borrowed and leave just a line.
class FakeLobby : public LobbyView {
public:
    explicit FakeLobby(Log& log) : m_log(log) {}
    ui::Window* Window() override { return nullptr; }
    void OnRingGameList(ListFamily f, std::unique_ptr<CQZMessage> m) override { Keep("ring", f, std::move(m)); }
    void OnTablePlayerList(ListFamily f, std::unique_ptr<CQZMessage> m) override { Keep("players", f, std::move(m)); }
    void OnTableWaitingList(ListFamily f, std::unique_ptr<CQZMessage> m) override { Keep("waiting", f, std::move(m)); }
    void OnTourneyListMessage(std::unique_ptr<CQZMessage> m) override
    {
        // This call has no list family, so a fixed one fills the place. The number behind
        // "tourney:" therefore says nothing about the message.
        Keep("tourney", ListFamily::kHoldem, std::move(m));
    }
    void OnTickerMessage(CQZMessage& m) override { m_log.push_back("ticker:" + T(m.Type())); }
    void OnListPollInterval(CQZMessage&) override { m_log.push_back("lobby:poll"); }
    void OnLobbyChat(CQZMessage&) override { m_log.push_back("lobby:chat"); }
    void OnPlayMoneyBalance(CQZMessage&) override { m_log.push_back("lobby:playmoney"); }
    void OnCashierBalance(CQZMessage&) override { m_log.push_back("lobby:cashier"); }
    void OnServerTimeAndMessage(CQZMessage&) override { m_log.push_back("lobby:time-and-message"); }
    void OnPlayersOnline(CQZMessage&) override { m_log.push_back("lobby:players-online"); }
    void OnProfileItems(CQZMessage&) override { m_log.push_back("lobby:profile"); }
    void OnProfileSaveResult(CQZMessage&) override { m_log.push_back("lobby:saved"); }
    void OnAvatarIndex(CQZMessage&) override { m_log.push_back("lobby:avatar"); }
    void OnPingTime(CQZMessage&) override { m_log.push_back("lobby:ping"); }
    void OnSeatOffer(CQZMessage&) override { m_log.push_back("lobby:offer"); }
    void RequestAllLists() override { m_log.push_back("lobby:alllists"); }
    int GetCurrentTab() override { return currentTab; }
    void UpdateMenuLoginState(bool) override { m_log.push_back("lobby:menustate"); }
    void OnLoginWelcome(const TString& name) override { m_log.push_back("lobby:welcome:" + ToStd(name)); }
    void ForgetLastAccount() override { m_log.push_back("lobby:forget"); }
    void PromptProfileSetup() override { m_log.push_back("lobby:profileprompt"); }
    void OnConnected() override { m_log.push_back("lobby:connected"); }
    // Does nothing and leaves no line, like the other empty overrides here. A log without such a
    // line doesn't prove that the call was not made.
    void BringToFront() override {}
    void ResetTabs() override { m_log.push_back("lobby:reset"); }
    // Only the item number is logged. Whether it was switched on or off can't be read from the
    // log.
    void EnableMenuItem(int item, bool) override { m_log.push_back("lobby:menu" + std::to_string(item)); }
    void OnLinkState(bool, bool) override {}
    void RequestTourneyStatus(const TString& id) override { m_log.push_back("lobby:details:" + ToStd(id)); }
    void RestoreTreeSelection() override { m_log.push_back("lobby:tree"); }
    void DrawPingTime() override { m_log.push_back("lobby:ping-draw"); }
    void PollCurrentView() override { m_log.push_back("lobby:poll-view"); }
    void OnReplayHandOver(const std::string&) override {}

    int currentTab = 0;
    std::vector<std::unique_ptr<CQZMessage>> kept;

private:
    // Logs the list and the number of its family, then keeps the message in arrival order so a
    // test can still read its fields. The message must be moved in last, but the log line doesn't
    // depend on it.
    void Keep(const char* what, ListFamily f, std::unique_ptr<CQZMessage> m)
    {
        m_log.push_back(std::string(what) + ":" + std::to_string(int(f)));
        kept.push_back(std::move(m));
    }
    Log& m_log;
};

// Table whose lines carry its name, so several tables can share one log and still be told apart.
class FakeTable : public TableView {
public:
    FakeTable(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool OnTableMessage(CQZMessage& m) override
    {
        m_log.push_back("table:" + m_name + ":" + T(m.Type()));
        // The result is whatever the test has set. The message is logged in either case, so the
        // log also shows tables that stop the routing.
        return keepRouting;
    }
    void SetChipButtons(bool on) override { m_log.push_back("chips:" + m_name + (on ? ":on" : ":off")); }
    void ShowRebuyPrompt(bool addOn, int s) override
    {
        // An add-on prompt with 3 on table A gives "rebuy:A:addon:3", and a plain rebuy gives
        // "rebuy:A:rebuy:3".
        m_log.push_back("rebuy:" + m_name + (addOn ? ":addon:" : ":rebuy:") + std::to_string(s));
    }
    void OnPlayerInfoReply(CQZMessage&) override { m_log.push_back("info:" + m_name); }
    void ShowWaitingListButton() override {}
    void OnLogin() override
    {
        // The line is written before the callback runs, so whatever the callback causes appears
        // after it in the log.
        m_log.push_back("login:" + m_name);
        // Calling an empty std::function would throw, and most tables have no callback.
        if (onLogin)
            onLogin();
    }
    void OnLogout() override {}
    bool IsSeated() const override { return seated; }
    bool IsSitOutNextHandTicked() const override { return sitOut; }
    int TableType() const override { return type; }
    void SitDown(int seat) override { m_log.push_back("sit:" + m_name + ":" + std::to_string(seat)); }
    void ShowAllInsLine(bool) override { m_log.push_back("allins:" + m_name); }
    void LogDisconnected() override {}
    void BringForward() override { m_log.push_back("front:" + m_name); }
    // Only gives the answer chosen by the test. Nothing is logged and the table stays as it is.
    bool RequestClose() override { return closes; }
    int PendingActionCount() const override { return pending; }
    // Keeps the latest state instead of a log line, so a test checks the field and can't see how
    // often it was set.
    void SetMark(bool on) override { marked = on; }

    std::function<void()> onLogin; // as a box the table shows at log-in
    bool keepRouting = true;
    bool closes = true;
    bool marked = false;
    int pending = 0;
    bool seated = false;
    bool sitOut = false;
    int type = 0;

private:
    Log& m_log;
    std::string m_name;
};

// Replaces just the chat, buddy and loading calls. The rest is the real tool set, so the hand
// history still reads and writes files.
class FakeTools : public BasicCommunityTools {
public:
    explicit FakeTools(Log& log) : m_log(log) {}
    void OnManagerChatMessage(CQZMessage&) override { m_log.push_back("manager"); }
    void EnableChatInput() override { m_log.push_back("chatinput"); }
    void ForgetBuddies() override { m_log.push_back("forgetbuddies"); }
    bool LoadLog(const std::string& path) override
    {
        // Remembers the path and then performs the real load, so a test needs a path it may use.
        loadedPath = path;
        return BasicCommunityTools::LoadLog(path);
    }
    std::string loadedPath;

private:
    Log& m_log;
};

// The dispatcher's surroundings. It hands out its own lobby and tools by pointer and reference, so
// both live exactly as long as the host.
class FakeHost : public DispatchHost {
public:
    // The tools and the lobby take the parameter and not m_log, because m_log is declared last and
    // is not yet bound when they are constructed.
    explicit FakeHost(Log& log) : tools(log), lobbyFake(log), m_log(log) {}
    // Clearing hasLobby makes this return null, as when no lobby has been created, while lobbyFake
    // itself stays available to the test.
    LobbyView* Lobby() override { return hasLobby ? &lobbyFake : nullptr; }
    CommunityTools& Tools() override { return tools; }
    ui::Window* BoxOwner() override { return nullptr; }
    bool IsLoginDialogVisible() override { return loginVisible; }
    void HideLoginDialog() override
    {
        // The flag changes as well, so a later visibility question is answered with no, as it
        // would be with a real dialog.
        loginVisible = false;
        m_log.push_back("login:hide");
    }
    bool IsSignUpVisible() override { return false; }
    void HideSignUp() override {}
    void ShowSignUpFieldError(const TString&) override {}
    void OnServerLogout(const TString& reason) override { m_log.push_back("logout:" + ToStd(reason)); }
    void OnMainLinkUp() override { m_log.push_back("mainlinkup"); }
    void StopLinkLossTimer() override {}
    void StartKeepAliveTimer() override { m_log.push_back("keepalive"); }
    // Both links always count as connected here, independent of any link attached through
    // AttachedLinks.
    bool IsGameLinkConnected() override { return true; }
    bool IsListLinkConnected() override { return true; }
    void HideSplash() override {}
    void SetProgress(int percent) override { m_log.push_back("progress:" + std::to_string(percent)); }
    void OpenTableWindow(CQZMessage& m) override { m_log.push_back("open:" + ToStd(m.Name())); }
    // Logged as caption first and then text, the reverse of the parameter order.
    void ShowServerNotice(const TString& text, const TString& caption) override
    {
        m_log.push_back("notice:" + ToStd(caption) + ":" + ToStd(text));
    }
    void OnBuyInBalance(CQZMessage&) override { m_log.push_back("buyin"); }
    void OnWaitingListStatus(CQZMessage&) override {}
    // The text "waiting list:" differs from the lobby's "waiting:", so the log tells which of the
    // two received the list.
    void OnTableWaitingList(const TString& table) override { m_log.push_back("waiting list:" + ToStd(table)); }
    void OnCashierTokenReply(CQZMessage&) override { m_log.push_back("token"); }
    void SendSystemInfo() override { m_log.push_back("sysinfo"); }

    bool hasLobby = true;
    bool loginVisible = true;
    FakeTools tools;
    FakeLobby lobbyFake;

private:
    Log& m_log;
};

// Records every handled type in the log.
class RecordingHandler : public CQZMessageReceiver {
public:
    explicit RecordingHandler(Log& log) : m_log(log) {}
    void OnMessage(CQZMessage& m) override { m_log.push_back("handler:" + T(m.Type())); }

private:
    Log& m_log;
};

// Attaches a game and a list link for the test's life, so sent messages can be read back.
class AttachedLinks {
public:
    AttachedLinks()
    {
        // The links are attached globally, so two of these objects must not be alive at the same
        // time: the first to go would detach the other's links.
        AttachCommLink(&game);
        AttachDataCommLink(&list);
    }
    ~AttachedLinks()
    {
        // The body of a destructor runs before the members are destroyed, so the global pointers
        // are cleared while both links still exist.
        AttachCommLink(nullptr);
        AttachDataCommLink(nullptr);
    }
    // "type" or "type/name" or "type/name/key=value", front first.
    std::vector<std::string> Drain(ConnectionLink& link)
    {
        std::vector<std::string> out;
        // Takes messages off until the queue is empty. A second call therefore returns only what
        // was sent since the first.
        while (auto m = link.Queue().PopFront()) {
            std::string line = T(m->Type());
            // Without a name its place is left out entirely, so a field may follow the type
            // directly.
            if (!m->Name().empty())
                line += "/" + ToStd(m->Name());
            CDict& fields = m->Fields();
            // Only these keys are shown, and in this order whatever order the sender used. Type 12
            // with the name Oak, A=5 and S=3 gives "12/Oak/S=3/A=5"; a field under another key is
            // left out.
            for (const char* key : {"R", "S", "A", "LC", "N"}) {
                TString value;
                if (fields.Get(key, value))
                    line += std::string("/") + key + "=" + ToStd(value);
            }
            out.push_back(line);
        }
        return out;
    }
    ConnectionLink game;
    ConnectionLink list;
};

} // namespace dispatchtest
