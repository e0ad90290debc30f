#pragma once
// A table window as the frame holds it: the view it routes messages to, the window it shows and
// places, and the two steps only a new window takes. The table layer's factory makes them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/tstring.h"
#include "platform/ui/geometry.h"
#include "protocol/message.h"
#include "shared/table_view.h"

namespace ui {
class Window;
}

class TableWindow : public TableView {
public:
    virtual ui::Window& TopWindow() = 0;
    // The table's pane in the side panel's chat, named as the table's messages name it.
    virtual void AddChatPane(const TString& name, int32_t chatMode) = 0;
    // A replay's frames and the frame each of its hands begins at.
    virtual void LoadReplay(std::vector<CQZMessage> frames, std::vector<size_t> handStarts) = 0;
    // Where the chat window's middle goes over the table on a small screen, in the table's
    // window pixels: where it hides no seat.
    virtual ui::Point SmallScreenChatMiddle() const = 0;
};
