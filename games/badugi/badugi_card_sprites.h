#pragma once
// Badugi's cards on a table's scene: every seat's four cards as at an Omaha table, the
// player's own four large cards over the card-pick area, and the draw's flights between the
// seats, the own cards and the dealer seat. What to show comes from the Badugi model.
#include <array>
#include <cstdint>
#include <memory>

#include "games/badugi/badugi_model.h"
#include "games/omaha/omaha_card_sprite.h"
#include "gfx/event_kinds.h"
#include "gfx/qz_overlay.h"

class BadugiCardSprites : public OmahaCardSprites {
public:
    BadugiCardSprites(GfxCanvas& canvas, GfxImageSet* images, const CTable& seats);

    // Every seat's sprites and the own cards, hidden and empty.
    void Build();

    // A seat's draw added to the sequence: its cards fly to the dealer and new backs come back
    // (the backs stay as they are in a replay).
    void Draw(int32_t dealer, int32_t seat, int32_t drawn, bool replay, EventSequence* sequence);

    // The player's own cards.
    // Card i shows its face and its mark.
    void ShowOwnCard(int32_t card, int32_t code, int32_t mark);
    void ShowOwnMark(int32_t card, int32_t mark);
    // Chosen: the dimmed face under the selection mark; not chosen: the face (a card not on
    // show only loses its mark).
    void ShowOwnSelection(int32_t card, int32_t code, bool selected);
    void HideOwnCards();
    // The own cards fly in from the dealer seat's card point, each landing with its face; the
    // marks are set at once.
    void DealOwn(int32_t dealer, const badugi::Codes& codes, const badugi::Marks& marks);
    // The chosen cards fly to the dealer and their sprites clear.
    void ThrowOwn(int32_t dealer, const std::array<bool, badugi::kHandCards>& selected);
    // The own cards go; one back flies from the second to the dealer.
    void MuckOwn(int32_t dealer);
    bool OwnShowsCard() const;
    bool OwnCardShown(int32_t card) const;
    GfxLayerStack* OwnCard(int32_t card) const;

private:
    CQZEvent* Flight(const seats::Point& from, const seats::Point& to, int32_t steps);
    const ZevozOeat* Record(int32_t seat) const { return m_table.Seat(seat); }

    GfxCanvas& m_scene;
    GfxImageSet* m_art;
    const CTable& m_table;
    std::array<GfxLayerStack*, badugi::kHandCards> m_own = {};
    std::array<std::unique_ptr<CQZOverlay>, badugi::kHandCards> m_overlays;
    std::array<int32_t, badugi::kHandCards> m_overlayCodes = {-1, -1, -1, -1};
    GfxEventHandle m_ownRunning;
};
