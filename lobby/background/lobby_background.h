#pragma once
// The lobby's own background: the header picture across the top with the server clock panel
// in it, under it one large picture chosen by the shown tab or pane, and that picture's
// overlays.
#include <array>
#include <cstdint>
#include <memory>

#include "gfx/image_set.h"
#include "gfx/qz_overlay.h"
#include "lobby/background/clock_texts.h"
#include "platform/ui/dc.h"

#include "platform/ui/font.h"

// An overlay the background draws over its picture while the overlay is enabled.
class CLobbyOverlay : public COverlay {
public:
    virtual void Draw(ui::Dc& dc, const ui::Rect& update) = 0;
};

struct LobbyBackgroundEntry {
    GfxImageId picture = kNoImage;
    int second = 0; // carried for the entry's owner
    std::array<CLobbyOverlay*, 3> overlays{};
};

class LobbyBackgroundSet {
public:
    static constexpr int kMaxEntries = 11;
    static constexpr GfxImageId kHeaderPicture = MakeImageId(kSheetLobbyTop, 0);
    static constexpr GfxImageId kClockPicture = MakeImageId(kSheetServerTimer, 0);
    static constexpr ui::Point kClockAt{610, 12};
    static constexpr ui::Size kClockSize{166, 64};

    explicit LobbyBackgroundSet(GfxImageSet* images) : m_images(images) {}

    // False once 11 entries are held.
    bool AddEntry(GfxImageId picture, int second = 0, std::array<CLobbyOverlay*, 3> overlays = {});
    int EntryCount() const { return m_count; }
    const LobbyBackgroundEntry& Entry(int n) const { return m_entries[size_t(n)]; }
    // Makes entry n current when it exists; the picture goes under the header.
    bool SetCurrent(int n);
    int Current() const { return m_current; }
    ui::Rect HeaderRect() const;
    ui::Rect PictureRect() const { return m_pictureRect; }

    // "Local Time" on shows the clock in the local zone, else in UTC.
    void SetLocalTime(bool on) { m_localTime = on; }

    void Paint(ui::Dc& dc, const ui::Rect& update, int64_t serverTime, int playersOnline);
    // Draws the panel off screen and copies it to (610, 12); returns what it shows (the
    // frame keeps the year, month and clock text). Nothing is drawn without a target.
    lobby::ClockTexts PaintClockPanel(ui::Dc* dc, int64_t serverTime, int playersOnline);

private:
    GfxImageSet* m_images;
    std::array<LobbyBackgroundEntry, kMaxEntries> m_entries{};
    int m_count = 0;
    int m_current = 0;
    ui::Rect m_pictureRect;
    bool m_localTime = false;
    // Bold Verdana of 18, 15 and 12 pixels, made at the first paint.
    std::array<std::unique_ptr<ui::Font>, 3> m_clockFonts;
};
