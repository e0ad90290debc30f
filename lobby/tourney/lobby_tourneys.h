#pragma once
// The lobby's tourney and waiting-list side over its row maps and the frame: tourney
// information windows behind the lobby's five-second gate, registration, the waiting-list
// window and the seat offers. The lobby window (or the interim lobby) owns one and forwards
// its commands and messages here.
#include <cstdint>
#include <memory>
#include <optional>

#include "lobby/core/row_maps.h"
#include "lobby/tourney/tourney_info_windows.h"
#include "lobby/waiting/seat_offer_windows.h"
#include "lobby/waiting/waiting_list_dlg.h"

struct ZevozOettings;

// The buy-in dialog's table for a seat offered at the row's table.
ZevozOettings SeatOfferTable(const LobbyListRecord& row, const std::string& offerName);

class LobbyTourneys final : public TourneyInfoHost, public WaitingListHost, public SeatOfferHost {
public:
    // The tourney-info gate: a deadline on the clock in place of the lobby's one-shot timer 146,
    // which would only reopen it.
    static constexpr uint64_t kInfoGateMs = 5000;

    explicit LobbyTourneys(std::shared_ptr<LobbyRowMaps> maps);
    ~LobbyTourneys() override;

    // The player asked for a tourney's information: its window and the status request, unless
    // the gate closed within the last five seconds or no multi-table list holds it.
    void OpenTourneyInfo(int32_t tourneyId);
    // A status (198) from the list server.
    void UpdateTourneyStatus(const CQZMessage& message);
    // 198 for the tourney on the list link.
    static void RequestTourneyStatus(int32_t tourneyId);
    // STTPlayerList of single-table list 0-2 for the tourney, on the list link.
    static void RequestSttPlayers(int list, int32_t tourneyId);
    // A multi-table tourney's information text, its start in local time when "Local Time" is on.
    static std::string InfoText(const CLobbyRow& row);
    void OnSeatOffer(const CQZMessage& message) { m_offers.OnSeatOffer(message); }
    void RunWaitingListDialog(const WaitingDialogRequest& request);
    // The tourney's row in the multi-table lists 0-2, or with registeredToo also the registered list.
    std::optional<CLobbyRow> FindTourney(int32_t tourneyId, bool registeredToo) const;

    // RegistrationHost.
    bool LoggedIn() const override;
    bool HasRealMoneyAccount() const override;
    bool BeginTourneyRegistration(int32_t tourneyId) override;
    void EndTourneyRegistration(int32_t tourneyId) override;
    void Notice(const ui::Window* owner, const std::string& text, const std::string& caption) override;
    bool Ask(const ui::Window* owner, const std::string& text, const std::string& caption) override;
    MessageSink& Game() override;
    // TourneyInfoHost.
    std::string ScreenName() const override;
    void RefreshTourney(int32_t tourneyId) override;
    void OnInfoWindowClosed(int32_t tourneyId) override { m_windows.Remove(tourneyId); }
    // WaitingListHost.
    std::vector<LobbyListRecord> RingRows(int gameIndex) override;
    std::optional<LobbyListRecord> FindRingRow(const std::string& tableId) override { return FindRingRow(tableId, 6); }
    void Notice(const std::string& text, const std::string& caption) override { Notice(nullptr, text, caption); }
    int OpenTables() const override;
    int WaitingLists() const override;
    bool AcquireSlot(WaitingListView* dialog) override;
    void ReleaseSlot(const WaitingListView* dialog) override;
    // SeatOfferHost.
    std::optional<LobbyListRecord> FindRingRow(const std::string& tableId, int gameIndex) override;
    bool RunBuyIn(const LobbyListRecord& row, const std::string& offerName) override;
    void SetSeatOfferMark(bool open) override;

private:
    // Closes the gate for five seconds; false while it is closed.
    bool TakeInfoGate();

    std::shared_ptr<LobbyRowMaps> m_maps;
    TourneyInfoWindows m_windows;
    SeatOfferWindows m_offers;
    uint64_t m_gateOpensMs = 0;
};
