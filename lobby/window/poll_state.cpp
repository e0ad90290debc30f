/*
 * Decides on each timer tick whether the lobby should ask the server for something. A tick that
 * comes while polling or keep-alive is off can leave a pending flag, which OnSize hands back and
 * clears when the window shows again. Refresh deadlines share one array: arming a slot resets the
 * others, and TakeDueSlot re-arms the slot it reports.
 */
#include "lobby/window/poll_state.h"

#include <climits>

#include "protocol/message_field.h"

namespace {

// A period from the server: missing, non-numeric or not positive keeps the old one, so a bad
// value cannot stop the timer or flood the list server; below a second becomes a second.
void ApplyPeriod(const CQZMessage& message, const char* key, int& period)
{
    const std::optional<int> read = ReadInt(message, key, 1, INT_MAX);
    if (!read)
        return;
    const int value = *read;
    // A period of 400 becomes 1000, while 2500 stays as it is.
    period = value < PollState::kShortestInterval ? PollState::kShortestInterval : value;
}

} // namespace

PollState::PollState(Clock clock) : m_clock(std::move(clock))
{
    ResetDeadlines();
}

void PollState::ResetDeadlines()
{
    m_deadlines.fill(kNever);
}

void PollState::MakeRefreshDeadline(int slot, int delayMs)
{
    ResetDeadlines();
    if (slot < 0 || slot >= kDeadlines)
        return;
    const uint64_t delay = static_cast<uint64_t>(delayMs < 0 ? m_defaultDelay : delayMs);
    // The division drops the fraction: at 12700 ms a delay of 500 gives 13200, stored as 13, so
    // the slot is due from 13000 on.
    m_deadlines[static_cast<size_t>(slot)] = static_cast<uint32_t>((m_clock() + delay) / 1000);
}

uint32_t PollState::Deadline(int slot) const
{
    return slot >= 0 && slot < kDeadlines ? m_deadlines[static_cast<size_t>(slot)] : kNever;
}

int PollState::TakeDueSlot()
{
    if (!m_pollingEnabled)
        return -1;
    const uint64_t now = m_clock() / 1000;
    for (int slot = 0; slot < kLiveDeadlines; ++slot) {
        // A reset slot holds kNever, which in seconds is over three years of clock time, so it
        // does not come due before that.
        if (m_deadlines[static_cast<size_t>(slot)] <= now) {
            MakeRefreshDeadline(slot);
            return slot;
        }
    }
    return -1;
}

bool PollState::OnListPollInterval(const CQZMessage& message)
{
    const int before = m_pollInterval;
    ApplyPeriod(message, "L", m_pollInterval);
    ApplyPeriod(message, "P", m_defaultDelay);
    return m_pollInterval != before;
}

bool PollState::OnListLinkUp()
{
    const bool first = !m_listLinkSeen;
    m_listLinkSeen = true;
    return first;
}

PollState::Resumed PollState::OnSize(bool minimisedOrHidden)
{
    if (minimisedOrHidden) {
        m_pollingEnabled = false;
        m_keepAliveEnabled = false;
        return {};
    }
    m_pollingEnabled = true;
    m_keepAliveEnabled = true;
    // The flags are not counters: three ticks missed while minimised come back as one poll.
    Resumed resumed{m_pollPending, m_keepAlivePending};
    m_pollPending = false;
    m_keepAlivePending = false;
    return resumed;
}

bool PollState::OnPollTimer(int currentTab)
{
    // This test comes first, so a tick on an inactive page is dropped and not remembered as
    // pending.
    if (!ListTimersActive(currentTab))
        return false;
    if (!m_pollingEnabled) {
        m_pollPending = true;
        return false;
    }
    m_pollPending = false;
    return true;
}

bool PollState::OnKeepAliveTimer()
{
    if (!m_keepAliveEnabled) {
        m_keepAlivePending = true;
        return false;
    }
    m_keepAlivePending = false;
    return true;
}

int RefreshSlotOfView(int view)
{
    if (view >= 0 && view <= 8)
        return view;
    // Views 2 and 15 both give slot 2.
    if (view >= 13 && view <= 18)
        return view - 13;
    return -1;
}
