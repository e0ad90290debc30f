#pragma once
// The draw's controls on a Badugi table: the pick map over the player's own cards and the
// Draw button, the button's sprite and label (blinking while armed), the round, middle and
// hint labels on their dimmed patches of felt, the turn frame around the own cards, each
// seat's draw label and the "Draw when it's my turn" box. The window decides; this shows.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/tstring.h"
#include "games/badugi/badugi_layout.h"
#include "gfx/canvas.h"
#include "gfx/event.h"
#include "gfx/hot_map.h"
#include "gfx/qz_overlay.h"
#include "table/model/seat_model.h"

namespace ui {
class CheckBox;
class Window;
} // namespace ui

class DrawControls {
public:
    DrawControls(ui::Window& owner, GfxCanvas& canvas, GfxImageSet* images, CTable& seats);
    ~DrawControls();
    DrawControls(const DrawControls&) = delete;
    DrawControls& operator=(const DrawControls&) = delete;

    // The map's five regions (disabled), the sprites, the labels and the box (hidden).
    void Build(const CQZBitmap* felt);

    // The pick map reads the mouse first; true when a press on an enabled region was taken.
    bool PreTranslate(const ui::MouseEvent& event) { return m_map.PreTranslate(event); }
    void EnableCard(int32_t card, bool on);
    void EnableDraw(bool on);
    void DisableRegions();
    bool RegionEnabled(int32_t region) const;
    CHotMap& Map() { return m_map; }

    // The Draw button: armed (blinking, clickable) or idle; its picture, label and visibility.
    void Arm(bool on);
    bool Armed() const { return m_armed; }
    void Blink();
    void SetButtonImage(int32_t image);
    int32_t ButtonImage() const { return m_buttonImage; }
    void ShowButton(bool shown);
    void SetButtonLabel(const TString& text);
    void HideButton();
    // A press that went down on the button; released, it counts only inside the button.
    void Press();
    bool Pressed() const { return m_pressed; }
    // The pointer moved while pressed: the pressed look only over the button.
    void Track(int32_t x, int32_t y);
    // True when the release was over the button (the draw goes out).
    bool Release(int32_t x, int32_t y);

    // The labels; an empty text hides a label.
    void SetRound(const TString& text);
    void SetMiddle(const TString& text);
    void SetHint(const TString& text);
    GfxLabel* RoundLabel() const { return m_round.label; }
    GfxLabel* MiddleLabel() const { return m_middle.label; }
    GfxLabel* HintLabel() const { return m_hint.label; }
    GfxLabel* ButtonLabel() const { return m_buttonLabel; }
    bool Shows(const GfxLabel* label) const;

    void SetSeatDraw(int32_t seat, const TString& text, bool shown);
    GfxLabel* SeatDrawLabel(int32_t seat) const;

    // The frame around the own cards: blinking on the player's turn, steady for a win.
    void BlinkTurnFrame();
    void ShowTurnFrame();
    void ClearTurnFrame();
    GfxLayerStack* TurnFrame() const { return m_frame; }

    // The second turn sprite of another seat: its win, steady; a watcher's replay, blinking.
    void ShowSecondTurn(int32_t seat);
    void BlinkSecondTurn(int32_t seat);
    void ClearSecondTurn(int32_t seat);

    ui::CheckBox* PreSelect() const { return m_preSelect; }
    // Shown with the caption for the hotkeys setting, or hidden.
    void ShowPreSelect(bool shown, bool hotkeys);
    void HidePreSelect();
    // The caption built again when the setting changed while it shows.
    void RefreshPreSelect(bool hotkeys);

private:
    struct PatchLabel {
        GfxLabel* label = nullptr;
        GfxLayerStack* sprite = nullptr;
        std::unique_ptr<CQZOverlay> overlay;
    };
    GfxLabel* TakeLabel(const badugi::Box& box, int font, int align);
    void MakePatch(PatchLabel& patch, const badugi::Box& box, const CQZBitmap* felt);
    void SetPatch(PatchLabel& patch, const TString& text);
    GfxLayerStack* SecondTurn(int32_t seat);

    ui::Window& m_owner;
    GfxCanvas& m_canvas;
    GfxImageSet* m_images;
    CTable& m_seats;
    CHotMap m_map;
    std::array<int32_t, badugi::kRegions> m_regions = {};
    GfxLayerStack* m_button = nullptr;
    GfxLabel* m_buttonLabel = nullptr;
    int32_t m_buttonImage = badugi::kDrawIdle;
    bool m_armed = false;
    bool m_pressed = false;
    PatchLabel m_round;
    PatchLabel m_middle;
    PatchLabel m_hint;
    GfxLayerStack* m_frame = nullptr;
    GfxEventHandle m_frameBlink;
    GfxEventHandle m_secondBlink;
    std::array<GfxLabel*, seats::kPlaceCount> m_seatDraws = {};
    ui::CheckBox* m_preSelect = nullptr;
};
