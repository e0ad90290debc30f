#pragma once
// A nine-seat Hold'em table composed on a canvas from the generated skin: seats with avatars,
// names and chips, hole cards, bets, the board, the pot and the dealer button. Used by the
// demo picture and by the frame benchmark.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/image_set.h"
#include "platform/ui/font.h"

class TableScene {
public:
    static constexpr int kSeats = 9;

    // Loads the skin from the program folder; false (with the image set's error) when it
    // cannot.
    bool Build(std::string& error);

    // The hand as it stands after the flop and the turn: cards, bets and pot.
    void ShowHand();
    // A deal that never ends: a card back flies from the dealer to every seat in the given
    // number of frames, lands, and flies again.
    void StartEndlessDeal(int steps);
    // Every seat's chips label changes (a frame of bets being counted).
    void CountChips(int frame);

    GfxCanvas& Canvas() { return *m_canvas; }

    // A point of the composed table and the colour it must have once the hand is shown: where
    // each seat's avatar, the board cards and the player's own cards stand, and bare felt.
    struct Probe {
        std::string what;
        ui::Point at;
        ui::ColorRef color;
    };
    // False (with the image set's error) when a picture cannot be rendered.
    bool HandProbes(std::vector<Probe>& probes, std::string& error) const;

private:
    struct Seat {
        ui::Point at;
        ui::Point cardsAt;
        GfxLayerStack* avatar = nullptr;
        GfxLayerStack* cards = nullptr;
        GfxLayerStack* second = nullptr;
        GfxLayerStack* chips = nullptr;
        GfxLabel* name = nullptr;
        GfxLabel* stack = nullptr;
        GfxLabel* bet = nullptr;
    };
    GfxLabel* NextLabel(const ui::Rect& rect, const ui::Font* font, const char* text, int align, ui::ColorRef color);

    GfxImageSet m_images;
    CQZBitmap m_felt;
    std::unique_ptr<GfxCanvas> m_canvas;
    ui::Font m_nameFont;
    ui::Font m_smallFont;
    std::array<Seat, kSeats> m_seats;
    std::array<GfxLayerStack*, 5> m_board = {};
    GfxLayerStack* m_dealer = nullptr;
    GfxLayerStack* m_turn = nullptr;
    GfxLayerStack* m_potBox = nullptr;
    GfxLabel* m_pot = nullptr;
    int m_labels = 0;
};
