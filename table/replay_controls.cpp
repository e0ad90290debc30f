// A replay window's controls: play, stop, frame steps, hand jumps and the hand list, over the
// replay cursor. Frames go straight to the game's switch: nothing is recorded or sent.
#include <QPointer>

#include "gfx/canvas.h"
#include "gfx/static_label.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "table/dialog_table.h"
#include "table/game_dispatcher.h"
#include "table/table_layout.h"

using namespace tablelayout;

void CDialogTable::FillHandCombo(std::vector<CQZMessage> frames, std::vector<size_t> handStarts)
{
    m_replayFrames = std::move(frames);
    m_replayCursor.Load(m_replayFrames.size(), std::move(handStarts));
    if (m_handList) {
        m_handList->ResetContent();
        for (size_t hand = 0; hand < m_replayCursor.HandCount(); ++hand) {
            TString id;
            m_replayFrames[size_t(m_replayCursor.ShownFrameOf(hand))].Get("H", id);
            m_handList->AddString(ToStd(id));
        }
    }
    // The window opens on the first hand, as if chosen in the list.
    if (m_replayCursor.JumpToHand(0))
        FeedReplayFrame();
    ShowReplayPosition();
}

void CDialogTable::FeedReplayFrame()
{
    const int64_t index = m_replayCursor.Index();
    if (index < 0 || size_t(index) >= m_replayFrames.size())
        return;
    // The game may keep or change what it is given: it gets a copy.
    CQZMessage frame = m_replayFrames[size_t(index)];
    m_dispatch->Dispatch(frame);
}

void CDialogTable::ShowReplayPosition()
{
    if (m_handList)
        m_handList->SetCurSel(m_replayCursor.HandOfIndex());
    if (m_frameCounter)
        m_frameCounter->SetLabelText(m_replayCursor.CounterText());
}

void CDialogTable::StartReplayTimer(uint32_t id, uint32_t ms)
{
    KillTimer(id == kReplayForwardTimer ? kReplayBackTimer : kReplayForwardTimer);
    SetTimer(id, ms);
    m_replayTimerMs = ms;
}

void CDialogTable::StopReplayTimers()
{
    KillTimer(kReplayForwardTimer);
    KillTimer(kReplayBackTimer);
    m_replayTimerMs = 0;
}

void CDialogTable::OnReplayControl(uint32_t id)
{
    if (!m_replay)
        return;
    QPointer<CDialogTable> self(this);
    bool moved = false;
    switch (id) {
    case kReplayPlay: StartReplayTimer(kReplayForwardTimer, 1000); return;
    case kReplayFastForward: StartReplayTimer(kReplayForwardTimer, 50); return;
    case kReplayRewind: StartReplayTimer(kReplayBackTimer, 50); return;
    case kReplayStop: StopReplayTimers(); return;
    case kReplayNextFrame:
        StopReplayTimers();
        moved = m_replayCursor.StepForward();
        break;
    case kReplayBackFrame:
        StopReplayTimers();
        ReplayOneBack();
        return;
    case kReplayNextHand:
        StopReplayTimers();
        moved = m_replayCursor.NextHand();
        break;
    case kReplayPrevHand:
        StopReplayTimers();
        moved = m_replayCursor.PrevHand();
        break;
    case kReplayHandList:
        StopReplayTimers();
        moved = m_handList && m_handList->CurSel() >= 0 && m_replayCursor.JumpToHand(size_t(m_handList->CurSel()));
        break;
    default: return;
    }
    if (moved)
        FeedReplayFrame();
    if (!self)
        return;
    if (moved && id == kReplayPrevHand && m_scene) {
        // A jump back leaves flights of the later frames: they land, and all is drawn anew.
        m_scene->FinishEvents();
        update();
    }
    ShowReplayPosition();
}

void CDialogTable::OnReplayTimer(uint32_t id)
{
    const bool moved = id == kReplayForwardTimer ? m_replayCursor.StepForward() : m_replayCursor.StepBack();
    if (!moved) {
        StopReplayTimers();
        return;
    }
    QPointer<CDialogTable> self(this);
    FeedReplayFrame();
    if (self)
        ShowReplayPosition();
}

void CDialogTable::ReplayOneBack()
{
    ReplayCursor::Rewind rewind;
    if (!m_replayCursor.OneBack(rewind)) {
        ShowReplayPosition();
        return;
    }
    // Replayed from the hand's start, unseen: no flights, no painting until it lands.
    QPointer<CDialogTable> self(this);
    const bool drawing = m_drawingEnabled;
    m_drawingEnabled = false;
    setUpdatesEnabled(false);
    for (size_t index = rewind.from; index <= rewind.to && self; ++index) {
        m_replayCursor.SetIndex(index);
        FeedReplayFrame();
        if (self && m_scene)
            m_scene->FinishEvents();
    }
    if (!self)
        return;
    m_drawingEnabled = drawing;
    setUpdatesEnabled(true);
    if (m_scene) {
        m_scene->FinishEvents();
        m_scene->Update(true, true);
    }
    update();
    ShowReplayPosition();
}

void CDialogTable::OnNotify(uint32_t id, uint32_t code)
{
    if (id == kReplayHandList && code == ui::kNotifySelChange)
        OnReplayControl(id);
}
