#pragma once
// The fixed-limit betting layer over a game layer: the server fixes every bet, so the layer
// shows the offered actions, answers a query at once from one of its six advance boxes, maps
// the function keys and shows the all-ins line on ring tables. The action buttons answer
// through the table's own PerformAction. Game as for PotLimitLayer.
#include "games/betting/all_ins_label.h"
#include "games/betting/betting_layer.h"

template <class Game>
class FixedLimitLayer : public BettingLayer<Game> {
    using Base = BettingLayer<Game>;

public:
    using Base::kRow;

    FixedLimitLayer(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : Base(host, settings, replay, images, betting::Structure::kFixedLimit)
    {}

    // The game layer's window, then the all-ins line and the advance boxes.
    bool CreateTableWindow()
    {
        if (!Game::CreateTableWindow())
            return false;
        m_allIns.Create(this);
        this->m_core.CreateBoxes();
        return true;
    }

    void ShowAllInsLine(bool show) override
    {
        m_allIns.Set(betting::AllInsLine(show, this->Settings().tableType, this->Host().AllInsText()));
    }

    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& query) override
    {
        betting::QueryPlan plan;
        if (!this->ShowQueryButtons(kind, query, kRow.fixedLimitKeys, plan))
            return true;
        if constexpr (requires(Game & g) { g.PlaceActionButtons(false); })
            Game::PlaceActionButtons(false);
        return false;
    }

    AllInsLabel& AllIns() { return m_allIns; }

private:
    AllInsLabel m_allIns;
};
