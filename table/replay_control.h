#pragma once
// A replay window's controls: play, stop, frame steps, hand jumps and the hand list, over the
// replay cursor. The frames go to the game through the window; nothing is recorded or sent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "protocol/message.h"
#include "table/model/replay_cursor.h"

class CStaticLabel;
class GfxCanvas;
namespace ui {
class ComboBox;
class PushButton;
class Window;
} // namespace ui

class ReplayControl {
public:
    static constexpr uint32_t kForwardTimer = 212;
    static constexpr uint32_t kBackTimer = 213;

    // What the control asks of its window: a frame played by the game, and its painting held
    // (true) while a stretch of frames replays unseen, then let go (false).
    struct Window {
        ui::Window& window;
        std::function<void(CQZMessage&)> play;
        std::function<void(bool)> holdPainting;
    };
    explicit ReplayControl(Window window);

    // The buttons, the hand list and the counter; a window without them takes no control.
    void Create(GfxCanvas* scene);
    // The recorded frames and each hand's first frame: the hand list takes each hand's id,
    // and the window shows the first hand.
    void FillHandCombo(std::vector<CQZMessage> frames, std::vector<size_t> handStarts);
    // A control (its command id) or the hand list's choice.
    void OnReplayControl(uint32_t id);
    // One tick of the forward or the back timer.
    void OnReplayTimer(uint32_t id);

    const ReplayCursor& Cursor() const { return m_cursor; }
    // The running timer's period; 0 while none runs.
    uint32_t TimerMs() const { return m_timerMs; }
    CStaticLabel* FrameCounter() const { return m_frameCounter; }
    ui::ComboBox* HandList() const { return m_handList; }
    ui::PushButton* Button(uint32_t id) const;

private:
    // Each step below may end in the window's close: the caller checks the window after it.
    void FeedReplayFrame();
    void ShowReplayPosition();
    void StartReplayTimer(uint32_t id, uint32_t ms);
    void StopReplayTimers();
    void ReplayOneBack();

    Window m_window;
    GfxCanvas* m_scene = nullptr;
    bool m_created = false;
    std::vector<ui::PushButton*> m_buttons;
    ui::ComboBox* m_handList = nullptr;
    CStaticLabel* m_frameCounter = nullptr;
    std::vector<CQZMessage> m_frames;
    ReplayCursor m_cursor;
    uint32_t m_timerMs = 0;
};
