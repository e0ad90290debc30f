#pragma once
// Test ground for the drawn controls: an owner window that records what the controls post
// and send to it, and helpers to wait for posted messages without sleeping.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/window.h"

namespace gfxtest {

struct Received {
    uint32_t id;
    uintptr_t wparam;
    intptr_t lparam;
    friend bool operator==(const Received&, const Received&) = default;
};

class RecordingWindow : public ui::Window {
public:
    RecordingWindow();
    std::vector<Received> messages;
    std::vector<uint32_t> commands;
    // Mouse input and timers go here first when set (a hot map's owner, for instance).
    std::function<bool(const ui::MouseEvent&)> mouseHook;
    std::function<void(uint32_t)> timerHook;
    // Runs on every message received, after it is recorded.
    std::function<void(const Received&)> onMessage;

protected:
    intptr_t OnMessage(ui::Message& m) override;
    void OnCommand(uint32_t id) override { commands.push_back(id); }
    bool OnMouse(const ui::MouseEvent& e) override { return mouseHook && mouseHook(e); }
    void OnTimer(uint32_t id) override
    {
        if (timerHook)
            timerHook(id);
    }
};

// Runs posted events until the window has received count messages or a bound has passed.
bool WaitForMessages(const RecordingWindow& window, size_t count, int boundMs = 2000);
// Runs whatever is posted now.
void Flush();

} // namespace gfxtest
