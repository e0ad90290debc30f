#pragma once
// The dialogs the frame keeps one of at a time, and what it routes to each while it is open.
// A dialog takes its slot when it opens and gives it back when it closes (at the latest in
// its destructor); only the holder can give a slot back. GUI thread only.
#include "framework/tstring.h"
#include "protocol/message.h"

// The buy-in dialog: the balances that come while it is open (types 173 and 176).
class BuyInView {
public:
    virtual ~BuyInView() = default;
    virtual void OnBalance(CQZMessage& message) = 0;
};

// The waiting-list dialog: the server's waiting-list answers (type 83).
class WaitingListView {
public:
    virtual ~WaitingListView() = default;
    virtual void OnStatus(CQZMessage& message) = 0;
};

// The sign-up dialog: hidden once the log-in goes through, told which field the server refused.
class SignUpView {
public:
    virtual ~SignUpView() = default;
    virtual bool IsVisible() const = 0;
    virtual void Hide() = 0;
    virtual void ShowFieldError(const TString& text) = 0;
};

template <class View>
class DialogSlot {
public:
    // False when the slot is held, by this dialog or another.
    bool Acquire(View* dialog)
    {
        if (m_open || !dialog)
            return false;
        m_open = dialog;
        return true;
    }
    void Release(const View* dialog)
    {
        if (m_open == dialog)
            m_open = nullptr;
    }
    // The open dialog, or null.
    View* Open() const { return m_open; }

private:
    View* m_open = nullptr;
};

struct FrameDialogs {
    DialogSlot<BuyInView> buyIn;
    DialogSlot<WaitingListView> waitingList;
    DialogSlot<SignUpView> signUp;
    // A seat offer from a waiting list, or the buy-in it led to, is open.
    bool seatOfferOpen = false;
};
