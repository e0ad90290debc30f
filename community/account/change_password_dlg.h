#pragma once
// The change-of-password dialog: the current password and the new one twice, on the log-in
// backdrop. OK sends the change (81) when the new entries agree and closes; the room's answer
// comes later as a server notice.
#include <array>
#include <cstdint>

#include "platform/ui/window.h"
#include "protocol/message_sink.h"

class CQZButton;
namespace ui {
class EditBox;
}

class CChgPasswd : public ui::Window {
public:
    enum : uint32_t { kOk = 1, kCancel = 2, kCurrent = 1057, kNew = 1058, kAgain = 1059 };

    // Without a sink the change goes to the game link.
    explicit CChgPasswd(ui::Window* owner = nullptr, MessageSink* sink = nullptr);

    // kOk when the change was sent, kCancel otherwise.
    int DoModal();
    ui::EditBox& Edit(uint32_t id);

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;

private:
    void OnOk();

    MessageSink* m_sink;
    std::array<ui::EditBox*, 3> m_edits{};
};

// Runs the dialog modally; false when it was cancelled or went away.
bool RunChangePasswordDialog(ui::Window* owner);
