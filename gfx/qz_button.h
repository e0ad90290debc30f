#pragma once
// The client's push buttons: the face is a frame of the image set (or a pair of bitmaps)
// with an optional centred caption that falls back to a smaller font when it does not fit,
// a blink between two pairs of faces, and a guard that drops a press coming too soon after
// the last one. CQZNotifyButton also posts its click to an owner window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/image_set.h"
#include "gfx/smaller_font.h"
#include "platform/ui/font.h"
#include "platform/ui/owner_draw_button.h"

class CQZButton : public ui::OwnerDrawButton {
public:
    static constexpr uint32_t kBlinkTimer = 999;
    static constexpr uint64_t kClickGuardMs = 200;

    CQZButton();
    ~CQZButton() override;

    // Creates the button hidden in the parent and gives it its faces.
    bool Create(GfxImageSet* images, GfxImageId normal, GfxImageId pressed, std::optional<ui::Point> at,
                ui::Window* parent);
    // Stores the pair in the first free blink phase; the button takes the normal frame's size
    // and moves to the point (or stays where it is).
    void SetImages(GfxImageSet* images, GfxImageId normal, GfxImageId pressed, std::optional<ui::Point> at);
    // False when both phases are taken.
    bool AddFramePair(GfxImageId normal, GfxImageId pressed);
    bool SetFramePair(int phase, GfxImageId normal, GfxImageId pressed);
    // The normal frame of blink phase 0 or 1; kNoImage for a phase out of range.
    GfxImageId NormalFrame(int phase) const { return phase == 0 || phase == 1 ? m_normal[phase] : kNoImage; }
    // Bitmap faces (not owned) instead of image ids, used once the pressed one is set.
    void SetBitmaps(CQZBitmap* normal, CQZBitmap* pressed);

    bool StartBlink(uint32_t intervalMs);
    bool StopBlink();
    // The blink stops by itself after this long; 0 or no multiple of the interval never stops.
    void SetBlinkDuration(uint32_t ms) { m_blinkRemaining = ms; }
    int BlinkPhase() const { return m_phase; }
    // Out of sight the blink waits (no timer runs) and goes on once the button shows again.
    bool IsBlinking() const { return HasTimer(kBlinkTimer) || m_blinkHeld; }

    void SetTextColor(ui::ColorRef color) { m_textColor = color; }
    // Not owned; call MakeFallbackFont after.
    void SetFont(const ui::Font* font) { m_font = font; }
    // A font one pixel smaller than the font, for captions that do not fit.
    void MakeFallbackFont();
    const ui::Font* FallbackFont() const { return m_fallback.get(); }
    // The caption keeps to one line in the font or one up to `most` pixels smaller, the largest
    // that fits; only a caption too long for all of them wraps. Call MakeFallbackFont after.
    void KeepCaptionOnOneLine(int32_t most) { m_oneLineMost = most; }
    // The font the caption was last drawn in, null when none was.
    const ui::Font* CaptionFont() const { return m_captionFont; }

    void SetToolTip(std::string_view text, bool active);
    const ui::Rect& SizeRect() const { return m_size; }

    void OnTimer(uint32_t id) override;

protected:
    void DrawItem(ui::Dc& dc, bool pushed) override;
    void showEvent(QShowEvent* event) override;
    bool OnMouse(const ui::MouseEvent& event) override;

private:
    void Repaint();
    // The largest of the font and its one-line fonts that holds the caption on one line inside
    // the inset; the font itself when none does.
    const ui::Font* OneLineFont(ui::Dc& dc, const std::string& text, const ui::Rect& inset) const;

    ui::Rect m_size;
    CQZBitmap* m_normalBitmap = nullptr;
    CQZBitmap* m_pressedBitmap = nullptr;
    ui::ColorRef m_textColor = 0;
    const ui::Font* m_font = nullptr;
    std::unique_ptr<ui::Font> m_fallback;
    int32_t m_oneLineMost = 0;
    std::vector<std::unique_ptr<ui::Font>> m_oneLineFonts; // 1 .. m_oneLineMost pixels smaller
    const ui::Font* m_captionFont = nullptr;
    GfxImageSet* m_images = nullptr;
    GfxImageId m_normal[2] = {kNoImage, kNoImage};
    GfxImageId m_pressed[2] = {kNoImage, kNoImage};
    uint32_t m_blinkInterval = 0;
    int m_phase = 0;
    int64_t m_blinkRemaining = 0;
    bool m_blinkHeld = false;
    uint64_t m_nextClick = 0;
    bool m_guardArmed = false;
    std::string m_tip;
};

class CQZNotifyButton : public CQZButton {
public:
    void SetNotify(ui::Window* owner, uint32_t message, uintptr_t wParam);

protected:
    void OnClicked() override;

private:
    ui::WindowRef m_owner;
    uint32_t m_message = 0;
    uintptr_t m_wParam = 0;
};
