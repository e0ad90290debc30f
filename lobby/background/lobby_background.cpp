#include "lobby/background/lobby_background.h"

#include "gfx/skin_colors.h"
#include "platform/ui/bitmap.h"

bool LobbyBackgroundSet::AddEntry(GfxImageId picture, int second, std::array<CLobbyOverlay*, 3> overlays)
{
    if (m_count >= kMaxEntries)
        return false;
    m_entries[size_t(m_count++)] = LobbyBackgroundEntry{picture, second, overlays};
    if (m_count == 1)
        SetCurrent(0);
    return true;
}

ui::Rect LobbyBackgroundSet::HeaderRect() const
{
    GfxFrameRect f{0, 0, 0, 0};
    if (m_images)
        m_images->GetFrameRect(kHeaderPicture, f);
    return ui::Rect{0, 0, f.width, f.height};
}

bool LobbyBackgroundSet::SetCurrent(int n)
{
    if (n < 0 || n >= m_count)
        return false;
    m_current = n;
    GfxFrameRect f{0, 0, 0, 0};
    if (m_images)
        m_images->GetFrameRect(m_entries[size_t(n)].picture, f);
    const int32_t top = HeaderRect().bottom;
    m_pictureRect = ui::Rect{0, top, f.width, top + f.height};
    return true;
}

void LobbyBackgroundSet::Paint(ui::Dc& dc, const ui::Rect& update, int64_t serverTime, int playersOnline)
{
    if (!m_images)
        return;
    const ui::Rect header = ui::Intersect(update, HeaderRect());
    if (!header.IsEmpty())
        m_images->DrawFrame(dc, kHeaderPicture, ui::Point{header.left, header.top}, header);
    PaintClockPanel(&dc, serverTime, playersOnline);
    if (m_count == 0)
        return;
    const LobbyBackgroundEntry& entry = m_entries[size_t(m_current)];
    const ui::Rect picture = ui::Intersect(update, m_pictureRect);
    if (!picture.IsEmpty()) {
        const int32_t top = m_pictureRect.top;
        m_images->DrawFrame(dc, entry.picture, ui::Point{picture.left, picture.top},
                            ui::Rect{picture.left, picture.top - top, picture.right, picture.bottom - top});
    }
    for (CLobbyOverlay* overlay : entry.overlays)
        if (overlay && overlay->IsEnabled())
            overlay->Draw(dc, update);
}

lobby::ClockTexts LobbyBackgroundSet::PaintClockPanel(ui::Dc* dc, int64_t serverTime, int playersOnline)
{
    const lobby::ClockTexts texts = lobby::MakeClockTexts(serverTime, playersOnline, m_localTime);
    if (!dc || !dc->IsValid())
        return texts;
    ui::Bitmap panel;
    panel.Create(kClockSize.cx, kClockSize.cy, 0, ui::PictureScale());
    {
        ui::Dc off(panel);
        if (m_images)
            m_images->DrawFrameAt(off, kClockPicture, 0, 0);
        // The largest of the three sizes whose lines fit the panel: a caption cut off at the
        // panel's edge would read as a fault.
        static constexpr int32_t kHeights[3] = {18, 15, 12};
        const ui::Font* font = nullptr;
        for (size_t i = 0; i < m_clockFonts.size(); ++i) {
            if (!m_clockFonts[i]) {
                ui::FontSpec spec;
                spec.face = "VERDANA";
                spec.height = kHeights[i];
                spec.weight = 700;
                m_clockFonts[i] = std::make_unique<ui::Font>(spec);
            }
            if (!m_clockFonts[i]->IsValid())
                continue;
            font = m_clockFonts[i].get();
            off.SelectFont(font);
            if (off.TextExtent(texts.caption).cx <= kClockSize.cx - 4 &&
                off.TextExtent(texts.time).cx <= kClockSize.cx - 4)
                break;
        }
        const int32_t line = font ? font->Spec().height : 15;
        const ui::Rect rects[3] = {
            {0, 2, kClockSize.cx, 2 + line}, {0, 2 + line, kClockSize.cx, 2 + 2 * line}, {0, 45, kClockSize.cx, 65}};
        const std::string* lines[3] = {&texts.caption, &texts.time, &texts.players};
        off.SetBkMode(ui::BkMode::Transparent);
        const ui::ColorRef colors[2] = {SkinColors::Get(kSkinLbyServerClockShadow),
                                        SkinColors::Get(kSkinLbyServerClock)};
        for (int pass = 0; pass < 2; ++pass) {
            off.SetTextColor(colors[pass]);
            for (int i = 0; i < 3; ++i) {
                ui::Rect r = rects[i];
                if (pass == 0)
                    r = ui::Rect{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
                off.DrawText(*lines[i], r, ui::kDtCenter | ui::kDtWordBreak | ui::kDtNoPrefix);
            }
        }
    }
    dc->BitBlt(kClockAt.x, kClockAt.y, kClockSize.cx, kClockSize.cy, panel, 0, 0);
    return texts;
}
