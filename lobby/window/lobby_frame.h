#pragma once
// What the lobby window asks of the main frame: the account's state, the links, the log-in
// and sign-up, the frame's own menu entries and windows, and the requests that wait for the
// log-in. The frame's adapter (lobby/frame_lobby_host.h) fills it; tests use a fake.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message_sink.h"
#include "shell/lobby_view.h"

// The cashier notice that the frame may hold: shown in place of the cashier page.
struct CashierNotice {
    bool active = false;
    TString title;
    TString text;
    TString line1;
    TString line2;
};

class LobbyFrame {
public:
    // The tab to select after the log-in: none, a tab (0-99), or the registered tourneys.
    static constexpr int kNoTab = -1;
    static constexpr int kRegisteredTourneys = 100;

    virtual ~LobbyFrame() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual bool HasRealMoneyAccount() const = 0;
    virtual TString ScreenName() const = 0;
    // The build runs on the beta channel: the caption and the About box say so.
    virtual bool IsBeta() const { return false; }

    // The game link and the list link, both only while logged in; the list link without
    // that condition (a table's players).
    virtual MessageSink& GameLink() = 0;
    virtual MessageSink& ListLink() = 0;
    virtual MessageSink& PlayersLink() = 0;

    virtual void ShowLoginDialog() = 0;
    virtual void SignUp(uintptr_t wparam, intptr_t lparam) = 0;
    virtual void Logout() = 0;
    // The frame's part of the lobby's menus (hand history, notes, statistics, the option rows,
    // the cashier and help pages, support, what's new, web links); false for a command that is
    // not the frame's.
    virtual bool RunFrameCommand(uint32_t command) = 0;
    // The leaderboards' entries (caption, command) for the lobby's drop-down.
    virtual std::vector<std::pair<std::string, uint32_t>> LeaderboardEntries() const = 0;
    virtual void OpenCashierPage(int kind) = 0;
    virtual const CashierNotice& Notice() const = 0;

    // Requests that wait for the log-in.
    virtual int TabAfterLogin() const = 0;
    virtual void SetTabAfterLogin(int tab) = 0;
    virtual bool JoinWaitingListAfterLogin() const = 0;
    virtual void SetJoinWaitingListAfterLogin(bool on) = 0;

    // The manager chat: whether a conversation is open, and its window brought forward.
    virtual bool IsManagerChatOpen() const { return false; }
    virtual void ShowManagerChat() {}

    virtual void OpenReplay(const std::string& path) = 0;
    // A table by its id: its window forward, or asked for within the table limit.
    virtual void OpenTableById(const TString& tableId) = 0;
    virtual void SetServerYearMonth(int yearsSince1900, int month) = 0;

    // The quit: every table asked to close (false when one refuses), then the client ends.
    virtual bool CloseAllTables() = 0;
    virtual void EndClient() = 0;
};
