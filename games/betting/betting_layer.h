#pragma once
// What the fixed-limit and the pot-limit layer do the same way over a game layer: the advance
// boxes (type 14, reset on a new hand and on a full table state), a query taken up to its
// shown buttons, the hotkey captions and the function keys. Each layer adds its own handling
// of a shown query. Game as for PotLimitLayer; its betting row and hooks: betting_row.h.
#include "games/betting/betting_core.h"
#include "games/betting/betting_row.h"
#include "table/game_dispatcher.h"

template <class Game>
class BettingLayer : public Game {
public:
    static constexpr betting::Row kRow = betting::RowOf<Game>();

    bool HasNoAdvanceAction() override { return m_core.Chosen() < 0; }
    // The amount a server's type 1 names has no use at these tables.
    void OnUserAmount(int32_t, int32_t) override {}
    void ResetAdvanceChoice() { m_core.ResetChoice(); }
    void ClearAdvanceChoice() { m_core.ResetChoice(); }
    void UpdateHotkeyCaptions() override
    {
        const bool hotkeys = this->Host().GetSettingBool("hotkeys");
        m_core.UpdateHotkeyCaptions(hotkeys);
        // A game with its own captions gives the shown buttons their keys itself.
        if constexpr (requires(Game & g) { g.SetHotkeyCaptions(); }) {
            if (hotkeys)
                Game::SetHotkeyCaptions();
        }
    }

    // Type 14.
    void ShowAdvanceActions(CQZMessage& message, int32_t)
    {
        m_core.ShowAdvanceActions(message, this->HasOwnCards(), this->Host().GetSettingBool("hotkeys"));
    }

    void OnPreActionBox(int32_t box, bool checked) override { m_core.Choice().UpdateChoices(box, checked, true); }
    CTableActionChoice& PreActions() { return m_core.Choice(); }

protected:
    BettingLayer(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images,
                 betting::Structure structure)
        : Game(host, settings, replay, images),
          m_core({*this, *this, this->Actions(), [this] { return this->Hand() && this->Hand()->TotalBets() > 0; }},
                 this->Host(), structure)
    {
        this->Dispatcher().SetAdvanceActions(
            [this](CQZMessage& message, int32_t chipsCents) { ShowAdvanceActions(message, chipsCents); });
        // After a full table state, with the pot awarded, or the player's own cards folded, no
        // query of this hand can come: the boxes go at once rather than stand until the next
        // hand's reset. Only these steps call back here; the chain's other steps stay in the core.
        using gamedispatch::Step;
        // A new hand's reset, the game's own included, clears the boxes too.
        gamedispatch::GameChain& chain = this->Dispatcher().Chain();
        if (const gamedispatch::GameChain::Handler* reset = chain.Find(Step::kResetForNewHand)) {
            chain.On(Step::kResetForNewHand, [this, game = *reset](CQZMessage& message) {
                game(message);
                m_core.ResetChoice();
            });
        }
        this->Dispatcher().After(Step::kTableState, [this](CQZMessage&) { ResetAdvanceChoice(); });
        this->Dispatcher().After(Step::kCollectChips, [this](CQZMessage&) { ResetAdvanceChoice(); });
        this->Dispatcher().After(Step::kFold, [this](CQZMessage&) {
            if (!this->HasOwnCards())
                ResetAdvanceChoice();
        });
    }

    // The query up to its shown buttons: the game's own first look, the plan with the chosen
    // class, the game's captions. False when the query was answered at once.
    bool ShowQueryButtons(QueryKind kind, const CQZMessage& query, int32_t actionKeys, betting::QueryPlan& plan)
    {
        if constexpr (requires(Game & g, QueryKind k, const CQZMessage& q) { g.BettingQueryFirst(k, q); }) {
            if (Game::BettingQueryFirst(kind, query))
                return false;
        }
        plan = m_core.Plan(kind, query, actionKeys);
        if (plan.answerAtOnce > 0)
            return false;
        betting::KeyRecord keys;
        if constexpr (requires(Game & g, const CQZMessage& q, betting::QueryPlan& p, betting::KeyRecord& r) {
                          g.SetHotkeyCaptions(q, true, p, r);
                      })
            Game::SetHotkeyCaptions(query, this->Host().GetSettingBool("hotkeys"), plan, keys);
        m_core.ShowQuery(plan, keys);
        return true;
    }

    bool OnKey(const ui::KeyEvent& event) override
    {
        if (event.down && this->Host().GetSettingBool("hotkeys") && TakeKey(BettingCore::KeyOf(event.key)))
            return true;
        return Game::OnKey(event);
    }

    // What a key does here: the fixed-limit layer has no presets, so Up and Down pass.
    virtual betting::KeyOutcome MapKey(betting::Key key) const { return m_core.MapKey(key, false, 0); }
    virtual void MovePreset(int32_t) {}

    BettingCore m_core;

private:
    bool TakeKey(betting::Key key)
    {
        const betting::KeyOutcome out = MapKey(key);
        using Effect = betting::KeyOutcome::Effect;
        switch (out.effect) {
        case Effect::kPass: return false;
        case Effect::kNothing: return true;
        case Effect::kPress: this->PerformAction(out.index); return true;
        case Effect::kPreset: MovePreset(out.index); return true;
        case Effect::kTick:
            if constexpr (requires(Game & g) { g.FirstKeyWithoutButton(); }) {
                if (out.index == 0 && Game::FirstKeyWithoutButton())
                    return true;
            }
            m_core.Choice().UpdateChoices(out.index, true, false);
            return true;
        }
        return false;
    }
};
