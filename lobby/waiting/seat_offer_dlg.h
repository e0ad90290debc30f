#pragma once
// A seat from a waiting list: the question with the seconds left, and Yes (on to the table's
// buy-in), No, or off every list. Declines by itself when the time runs out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lobby/core/ring_record.h"
#include "lobby/waiting/seat_offer.h"
#include "platform/ui/window.h"

class CStaticLabel;
class MessageSink;

class SeatOfferHost {
public:
    virtual ~SeatOfferHost() = default;
    // The table's ring row among the rows of the game index (0-5, 6 all, -1 the current one).
    virtual std::optional<LobbyListRecord> FindRingRow(const std::string& tableId, int gameIndex) = 0;
    // The table's buy-in for a seat from a waiting list, named as the offer; false when it did
    // not run (the offer then gives the seat back). A buy-in cancelled in its dialog gives the
    // seat back itself.
    virtual bool RunBuyIn(const LobbyListRecord& row, const std::string& offerName) = 0;
    // The frame's mark that an offer (or its buy-in) is open.
    virtual void SetSeatOfferMark(bool open) = 0;
    virtual void Notice(const std::string& text, const std::string& caption) = 0;
    virtual MessageSink& Game() = 0;
};

class CWaitingListAcceptDlg : public ui::Window {
public:
    enum : uint32_t { kYes = 1, kNo = 2, kLeaveAll = 3, kQuestion = 1080 };
    static constexpr uint32_t kCountdownTimer = 118;

    CWaitingListAcceptDlg(SeatOfferHost& host, SeatOffer offer, int gameIndex);
    ~CWaitingListAcceptDlg() override;

    // Runs the offer modally to its answer.
    void Run();
    // The question shown and the countdown started, without the modal loop (Run calls it).
    void Open();
    const std::string& Question() const { return m_countdown.Question(); }
    bool Answered() const { return m_answered; }

    void OnTimer(uint32_t id) override;

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;

private:
    void Decline();
    void LeaveAll();
    void Accept();
    void Finish();

    SeatOfferHost& m_host;
    SeatOffer m_offer;
    int m_gameIndex;
    SeatOfferCountdown m_countdown;
    CStaticLabel* m_question = nullptr;
    bool m_answered = false;
};
