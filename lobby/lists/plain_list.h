#pragma once
// A plain list (no sorting, no row colours of its own) in the lobby lists' look: the skin's
// header face and titles over the cream ground, in the skin's list font.
#include "platform/ui/bitmap.h"
#include "platform/ui/list_view.h"

class CPlainLobbyList : public ui::ListView {
public:
    explicit CPlainLobbyList(ui::Window* parent);

protected:
    void EraseBackground(ui::Dc& dc) override;
    void DrawHeader(ui::Dc& dc) override;

private:
    ui::Bitmap m_headerFace;
};
