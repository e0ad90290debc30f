#pragma once
// The note over the single-table tourney pane's picture: a small panel with a text the
// tables page sets.
#include <string>

#include "lobby/background/lobby_background.h"

class CSTTSatelliteOverlay : public CLobbyOverlay {
public:
    static constexpr GfxImageId kPicture = MakeImageId(kSheetTourneyInfoBox, 0);
    static constexpr ui::Point kAt{573, 354};

    CSTTSatelliteOverlay(GfxImageSet* images, const ui::Font* font, ui::ColorRef color);

    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& Text() const { return m_text; }
    ui::Rect Rect() const { return m_rect; }
    // The picture and the text, where the update meets the overlay.
    void Draw(ui::Dc& dc, const ui::Rect& update) override;

private:
    GfxImageSet* m_images;
    const ui::Font* m_font;
    ui::ColorRef m_color;
    ui::Rect m_rect;
    std::string m_text;
};
