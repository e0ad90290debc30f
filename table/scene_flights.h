#pragma once
// Flights over a table's scene: a picture that flies from one point to another, and the
// sequence that lands the pictures on their sprites afterwards. The board's cards and the
// dealer's marker fly this way.
#include <array>

#include "gfx/canvas.h"
#include "gfx/event_kinds.h"
#include "gfx/layer_stack.h"
#include "table/model/seat_places.h"

// A picture's flight from one point of the scene to another, at the table's card speed.
MoveEvent* FlightOf(GfxCanvas* scene, GfxImageId image, seats::Point from, seats::Point to);

// A flight whose pictures land even when the table ends every animation at once (a new hand,
// a new state): Finish sets each sprite it would have set, in order. A cancelled flight lands
// nowhere.
class LandingSequence : public EventSequence {
public:
    explicit LandingSequence(GfxCanvas* owner) : EventSequence(owner) {}

    void AddLanding(GfxLayerStack* sprite, GfxImageId image)
    {
        auto* set = new LayerSetEvent(Owner(), sprite, Owner()->ImageSet());
        set->SetLayer(0, image);
        set->SetVisibility(image == kNoImage ? 0 : 1);
        if (Add(set) && m_count < kMaxChildren)
            m_landings[size_t(m_count++)] = {sprite, image};
    }

    bool Finish() override
    {
        if (!IsActive())
            return false;
        for (int i = 0; i < m_count; ++i) {
            GfxLayerStack& sprite = *m_landings[size_t(i)].sprite;
            sprite.SetLayerImage(Owner()->ImageSet(), m_landings[size_t(i)].image, 0, 0, 0);
            sprite.SetVisible(m_landings[size_t(i)].image != kNoImage);
            sprite.Redraw();
        }
        return true;
    }

private:
    struct Landing {
        GfxLayerStack* sprite;
        GfxImageId image;
    };
    std::array<Landing, kMaxChildren> m_landings = {};
    int m_count = 0;
};
