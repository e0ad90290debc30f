/*
 * Plays recorded frames back into a table window. A button, a list choice or a timer tick moves
 * the cursor, FeedReplayFrame hands the frame at the cursor to the window's play callback, and
 * ShowReplayPosition then brings the hand list and the counter into line. Create must come before
 * FillHandCombo, or the list is not filled. Playing a frame may close the window, so a QPointer is
 * checked before work goes on.
 */
#include "table/replay_control.h"

#include <QAbstractButton>
#include <QPointer>

#include "gfx/canvas.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "gfx/static_label.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/window.h"
#include "table/table_layout.h"

using namespace tablelayout;

ReplayControl::ReplayControl(Window window) : m_window(std::move(window))
{}

void ReplayControl::Create(GfxCanvas* scene)
{
    ui::Window& window = m_window.window;
    m_scene = scene;
    m_created = true;
    for (const ReplayButton& spec : kReplayControls) {
        auto* button = new ui::PushButton(&window, spec.id, spec.caption);
        button->MoveTo(spec.rect);
        // The skin's buttons, as every other button of the table.
        button->QtButton()->setStyleSheet(SkinButtonStyleSheet());
        button->SetFont(*SkinFont(11));
        button->Show();
        m_buttons.push_back(button);
    }
    m_handList = new ui::ComboBox(&window, kReplayHandList);
    m_handList->MoveTo(kReplayHandListRect);
    m_handList->setStyleSheet(SkinFieldStyleSheet());
    m_handList->Show();
    m_frameCounter = new CStaticLabel(&window);
    m_frameCounter->setObjectName(QStringLiteral("frameCounter"));
    m_frameCounter->CreateLabel(&window, "", kReplayCounterRect, 1, true, false, 0);
    m_frameCounter->SetFont(SkinFont(11));
    m_frameCounter->SetTextColor(SkinColors::Get(kSkinTblHandId));
}

ui::PushButton* ReplayControl::Button(uint32_t id) const
{
    for (ui::PushButton* button : m_buttons)
        if (button && button->ControlId() == id)
            return button;
    return nullptr;
}

void ReplayControl::FillHandCombo(std::vector<CQZMessage> frames, std::vector<size_t> handStarts)
{
    // The frames move first because Load takes their count from m_frames; the parameter must not
    // be read after this.
    m_frames = std::move(frames);
    m_cursor.Load(m_frames.size(), std::move(handStarts));
    if (m_handList) {
        m_handList->ResetContent();
        for (size_t hand = 0; hand < m_cursor.HandCount(); ++hand) {
            TString id;
            m_frames[size_t(m_cursor.ShownFrameOf(hand))].Get("H", id);
            m_handList->AddString(ToStd(id));
        }
    }
    // The window opens on the first hand, as if chosen in the list.
    QPointer<ui::Window> window(&m_window.window);
    if (m_cursor.JumpToHand(0))
        FeedReplayFrame();
    if (window)
        ShowReplayPosition();
}

void ReplayControl::FeedReplayFrame()
{
    const int64_t index = m_cursor.Index();
    // The sign is tested before the cast, as a negative index would turn into a huge size_t.
    if (index < 0 || size_t(index) >= m_frames.size())
        return;
    // The game may keep or change what it is given: it gets a copy.
    CQZMessage frame = m_frames[size_t(index)];
    m_window.play(frame);
}

void ReplayControl::ShowReplayPosition()
{
    if (m_handList)
        m_handList->SetCurSel(m_cursor.HandOfIndex());
    if (m_frameCounter)
        m_frameCounter->SetLabelText(m_cursor.CounterText());
}

void ReplayControl::StartReplayTimer(uint32_t id, uint32_t ms)
{
    // The opposite timer is killed first, so play and rewind never pull the cursor both ways.
    m_window.window.KillTimer(id == kForwardTimer ? kBackTimer : kForwardTimer);
    m_window.window.SetTimer(id, ms);
    m_timerMs = ms;
}

void ReplayControl::StopReplayTimers()
{
    m_window.window.KillTimer(kForwardTimer);
    m_window.window.KillTimer(kBackTimer);
    m_timerMs = 0;
}

void ReplayControl::OnReplayControl(uint32_t id)
{
    if (!m_created)
        return;
    QPointer<ui::Window> window(&m_window.window);
    bool moved = false;
    switch (id) {
    // Play and fast forward share one timer and differ in period: 1000 ms is one frame a second,
    // 50 ms is twenty. The first frame comes with the first tick, not here.
    case kReplayPlay: StartReplayTimer(kForwardTimer, 1000); return;
    case kReplayFastForward: StartReplayTimer(kForwardTimer, 50); return;
    case kReplayRewind: StartReplayTimer(kBackTimer, 50); return;
    case kReplayStop: StopReplayTimers(); return;
    case kReplayNextFrame:
        StopReplayTimers();
        moved = m_cursor.StepForward();
        break;
    case kReplayBackFrame:
        StopReplayTimers();
        ReplayOneBack();
        return;
    case kReplayNextHand:
        StopReplayTimers();
        moved = m_cursor.NextHand();
        break;
    case kReplayPrevHand:
        StopReplayTimers();
        moved = m_cursor.PrevHand();
        break;
    case kReplayHandList:
        StopReplayTimers();
        // A negative selection means no hand is chosen; it is ruled out before the cast to size_t.
        moved = m_handList && m_handList->CurSel() >= 0 && m_cursor.JumpToHand(size_t(m_handList->CurSel()));
        break;
    default: return;
    }
    if (moved)
        FeedReplayFrame();
    if (!window)
        return;
    if (moved && id == kReplayPrevHand && m_scene) {
        // A jump back leaves flights of the later frames: they land, and all is drawn anew.
        m_scene->FinishEvents();
        window->update();
    }
    ShowReplayPosition();
}

void ReplayControl::OnReplayTimer(uint32_t id)
{
    const bool moved = id == kForwardTimer ? m_cursor.StepForward() : m_cursor.StepBack();
    // When the cursor can't move further, playback ends by itself and TimerMs returns to 0.
    if (!moved) {
        StopReplayTimers();
        return;
    }
    QPointer<ui::Window> window(&m_window.window);
    FeedReplayFrame();
    if (window)
        ShowReplayPosition();
}

// Goes back by playing forward: the frames from rewind.from to rewind.to are fed again in order.
// With 40 and 46 that is seven frames, and the cursor ends on 46.
void ReplayControl::ReplayOneBack()
{
    ReplayCursor::Rewind rewind;
    if (!m_cursor.OneBack(rewind)) {
        ShowReplayPosition();
        return;
    }
    // Replayed from the hand's start, unseen: no flights, no painting until it lands.
    QPointer<ui::Window> window(&m_window.window);
    m_window.holdPainting(true);
    for (size_t index = rewind.from; index <= rewind.to && window; ++index) {
        // FeedReplayFrame reads the cursor, so it must be set before each call.
        m_cursor.SetIndex(index);
        FeedReplayFrame();
        if (window && m_scene)
            m_scene->FinishEvents();
    }
    // The window is gone, so the painting hold is not let go either.
    if (!window)
        return;
    // Painting is let go before the redraws below are asked for.
    m_window.holdPainting(false);
    if (m_scene) {
        m_scene->FinishEvents();
        m_scene->Update(true, true);
    }
    window->update();
    ShowReplayPosition();
}
