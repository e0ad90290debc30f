#pragma once
// A lobby window for tests of the frame and the table: it takes every call of the lobby's
// interface and keeps what it was told about the player, the links, the lists and the server's
// message of the day.
#include <memory>
#include <string>

#include "platform/ui/window.h"
#include "shell/lobby_view.h"

class RecordingLobby : public ui::Window, public LobbyView {
public:
    RecordingLobby() : ui::Window(nullptr, ui::WindowKind::TopLevel) {}

    ui::Window* Window() override { return this; }
    void OnRingGameList(ListFamily, std::unique_ptr<CQZMessage>) override { ++lists; }
    void OnTablePlayerList(ListFamily, std::unique_ptr<CQZMessage>) override { ++lists; }
    void OnTableWaitingList(ListFamily, std::unique_ptr<CQZMessage>) override { ++lists; }
    void OnTourneyListMessage(std::unique_ptr<CQZMessage>) override { ++lists; }
    void OnListPollInterval(CQZMessage&) override {}
    void OnPlayersOnline(CQZMessage&) override {}
    void OnSeatOffer(CQZMessage&) override {}
    void RequestAllLists() override {}
    void RequestTourneyStatus(const TString&) override {}
    void RestoreTreeSelection() override {}
    void PollCurrentView() override {}
    void OnPlayMoneyBalance(CQZMessage&) override {}
    void OnCashierBalance(CQZMessage&) override {}
    void OnProfileItems(CQZMessage&) override {}
    void OnProfileSaveResult(CQZMessage&) override {}
    void OnAvatarIndex(CQZMessage&) override {}
    void OnLoginWelcome(const TString& screenName) override { player = ToStd(screenName); }
    void PromptProfileSetup() override {}
    void OnTickerMessage(CQZMessage&) override {}
    void OnPingTime(CQZMessage&) override {}
    void DrawPingTime() override {}
    int GetCurrentTab() override { return -1; }
    void UpdateMenuLoginState(bool) override {}
    void EnableMenuItem(int, bool) override {}
    void OnConnected() override {}
    void BringToFront() override { ui::Window::BringToFront(); }
    void ResetTabs() override { player.clear(); }
    void OnLinkState(bool game, bool list) override
    {
        gameUp = game;
        listUp = list;
    }
    void OnReplayHandOver(const std::string&) override {}
    void OnLobbyChat(CQZMessage&) override {}
    void OnServerTimeAndMessage(CQZMessage& message) override
    {
        TString text;
        if (message.Get("MESSAGEDAY", text))
            dayMessage = ToStd(text);
    }

    std::string player; // empty while nobody is logged in
    bool gameUp = false;
    bool listUp = false;
    int lists = 0;
    std::string dayMessage;
};
