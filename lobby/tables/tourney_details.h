#pragma once
// The tourney side of the tables page: the single-table tourney's side panel, the multi-table
// tourney's information, registration, the tourney information windows, seat offers and the
// waiting-list window. The page calls these; until the tourney side is mounted they do nothing.
#include <cstdint>

#include "framework/tstring.h"

class CQZMessage;
struct WaitingListRequest;

class TourneyDetails {
public:
    virtual ~TourneyDetails() = default;

    // Refresh deadlines 6-8: the selected single-table tourney of list 0-2 (196, 211, 218).
    virtual void RequestSttDetails(int list) { (void)list; }
    // A new list of single-table tourneys 0-2 was merged: its players are asked for again.
    virtual void OnSttListMerged(int list) { (void)list; }
    // A click on a single-table list: its side panel shows "Retrieving...".
    virtual void ResetSttLabels(int list) { (void)list; }
    // The selected multi-table tourney's information text.
    virtual void ShowMttInfo() {}
    // "View tourney" (1194), and a tourney by id from elsewhere (198 with "T").
    virtual void OpenSelectedTourneyInfo() {}
    virtual void OpenTourneyInfo(int32_t tourneyId) { (void)tourneyId; }
    virtual void RequestTourneyStatus(const TString& tourneyId) { (void)tourneyId; }
    virtual void RegisterForTourney() {}
    virtual void SendTourneyAction() {}
    // Tourney messages that are not lists: 196, 211, 218 (details), 198 (status), 103, 104
    // and 179 (registration replies).
    virtual void OnTourneyMessage(CQZMessage& message) { (void)message; }
    // A seat from a waiting list (38), and the waiting-list window.
    virtual void OnSeatOffer(CQZMessage& message) { (void)message; }
    virtual void RunWaitingListDialog(const WaitingListRequest& request) { (void)request; }
};
