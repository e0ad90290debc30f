#pragma once
// The pot-, half-pot- and no-limit betting layer over a game layer: three advance boxes, the
// amount box with its eight buttons, a raise of the typed amount checked against the query's
// bounds, and the hotkeys (F1 to F4, Up and Down through the presets). Game is a game layer
// on CDialogTable with Dispatcher(), HasOwnCards() and CreateTableWindow(); its betting row
// and hooks (betting_row.h) say where its rules differ.
#include <QPointer>

#include "framework/amount.h"
#include "games/betting/amount_question.h"
#include "games/betting/bet_math.h"
#include "games/betting/betting_core.h"
#include "games/betting/betting_row.h"
#include "games/betting/pot_limit_controls.h"
#include "platform/sys/clock.h"
#include "table/table_layout.h"

template <class Game>
class PotLimitLayer : public Game {
public:
    static constexpr betting::Row kRow = betting::RowOf<Game>();
    // The chat keeps the focus when a key went to it this recently.
    static constexpr uint64_t kChatKeyMs = 250;

    PotLimitLayer(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : Game(host, settings, replay, images), m_core(*this, this->Host(), betting::Structure::kPotLimit)
    {
        this->Dispatcher().SetAdvanceActions(
            [this](CQZMessage& message, int32_t chipsCents) { ShowAdvanceActions(message, chipsCents); });
    }

    // The game layer's window, then the advance boxes and the amount controls.
    bool CreateTableWindow()
    {
        if (!Game::CreateTableWindow())
            return false;
        m_core.CreateBoxes();
        m_controls.Create(this, this->Images(), StructureOf(this->Settings().gameCode), kRow.halfPotMaximum);
        return true;
    }

    bool HasNoAdvanceAction() override { return m_core.Chosen() < 0; }
    void ShowAllInsLine(bool) override {}
    // The amount a server's type 1 names has no use at these tables.
    void OnUserAmount(int32_t, int32_t) override {}
    void HideActionButtons() override
    {
        Game::HideActionButtons();
        HideBetControls();
    }
    void ResetAdvanceChoice() { m_core.ResetChoice(); }
    void ClearAdvanceChoice() { m_core.ResetChoice(); }
    void ResetForNewHand() override
    {
        Game::ResetForNewHand();
        m_core.ResetChoice();
    }
    bool OnGameMessage(CQZMessage& message) override
    {
        const bool full = message.Type() == 7;
        const bool taken = Game::OnGameMessage(message);
        if (full)
            ResetAdvanceChoice();
        return taken;
    }
    void UpdateHotkeyCaptions() override { m_core.UpdateHotkeyCaptions(this->Host().GetSettingBool("hotkeys")); }

    // Type 14.
    void ShowAdvanceActions(CQZMessage& message, int32_t)
    {
        m_core.ShowAdvanceActions(message, this->HasOwnCards(), this->Host().GetSettingBool("hotkeys"));
    }

    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& query) override
    {
        if constexpr (requires(Game & g, QueryKind k, const CQZMessage& q) { g.BettingQueryFirst(k, q); }) {
            if (Game::BettingQueryFirst(kind, query))
                return true;
        }
        betting::QueryPlan plan = m_core.Plan(kind, query, kActionCount);
        if (plan.answerAtOnce > 0)
            return true;
        betting::KeyRecord keys;
        if constexpr (requires(Game & g, const CQZMessage& q, betting::QueryPlan& p, betting::KeyRecord& r) {
                          g.CaptionActions(q, true, p, r);
                      })
            Game::CaptionActions(query, this->Host().GetSettingBool("hotkeys"), plan, keys);
        m_core.ShowQuery(plan, keys);
        if (plan.amountQuery) {
            if (!plan.repeat)
                ShowBetControls(plan.minText, plan.maxText);
        } else {
            HideBetControls();
            PlaceActionButtons(false);
        }
        return false;
    }

    void PerformAction(int32_t button) override
    {
        if (button != 2 || !m_controls.IsShown()) {
            Game::PerformAction(button);
            return;
        }
        // The click answers the query pending now, even after the question.
        const TString queryId = this->Query().QueryId();
        QPointer<PotLimitLayer> self(this);
        const betting::AmountChoice choice = betting::ChooseAmount(this, m_bounds, m_controls.Text());
        if (!self || !choice.send)
            return;
        if (!this->Query().IsPending() || this->Query().QueryId() != queryId)
            return;
        if (choice.text != m_controls.Text())
            m_controls.SetText(choice.text);
        this->SendBetAction(choice.text);
        HideActionButtons();
    }

    void OnPreActionBox(int32_t box, bool checked) override { m_core.Choice().UpdateChoices(box, checked, true); }

    // The amount controls, for tests and the scenes.
    PotLimitControls& AmountControls() { return m_controls; }
    CTableActionChoice& PreActions() { return m_core.Choice(); }
    const betmath::Bounds& Bounds() const { return m_bounds; }
    int32_t PresetIndex() const { return m_preset; }

protected:
    bool OnKey(const ui::KeyEvent& event) override
    {
        if (event.down && this->Host().GetSettingBool("hotkeys") && TakeKey(BettingCore::KeyOf(event.key)))
            return true;
        return Game::OnKey(event);
    }

    intptr_t OnMessage(ui::Message& message) override
    {
        if (message.id != PotLimitControls::kAmountMessage)
            return Game::OnMessage(message);
        OnAmountButton(uint32_t(message.wparam));
        return 0;
    }

private:
    static TString StructureOf(const TString& gameCode)
    {
        return gameCode.length() >= 2 ? TString(gameCode.c_str() + gameCode.length() - 2) : TString();
    }

    bool TakeKey(betting::Key key)
    {
        const betting::KeyOutcome out = m_core.MapKey(key, true, m_preset);
        using Effect = betting::KeyOutcome::Effect;
        switch (out.effect) {
        case Effect::kPass: return false;
        case Effect::kNothing: return true;
        case Effect::kPress: PerformAction(out.index); return true;
        case Effect::kPreset:
            m_preset = out.index;
            ApplyPreset();
            return true;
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

    void ShowBetControls(const TString& minText, const TString& maxText)
    {
        m_bounds = betmath::ReadBounds(minText, maxText);
        PlaceActionButtons(true);
        m_controls.Show(minText);
        if (!this->Host().GetSettingBool("Enable table pop-up to front"))
            return;
        const uint64_t last = this->LastChatKeyTime();
        if (last == 0 || platform::MonotonicMs() - last >= kChatKeyMs)
            m_controls.FocusBox();
        else
            PotLimitControls::FocusChat(this->SidePanel());
    }

    void HideBetControls() { m_controls.Hide(); }

    void PlaceActionButtons(bool bounded)
    {
        if constexpr (requires(Game & g) { g.PlaceActionButtons(true); }) {
            Game::PlaceActionButtons(bounded);
        } else {
            for (int32_t i = 0; i < 3; ++i) {
                CQZNotifyButton* button = this->ActionButton(i);
                if (!button)
                    continue;
                const int32_t x = bounded ? kRow.boundedX[size_t(i)] : tablelayout::kActionButtons[size_t(i)].x;
                button->move(x, betting::kActionButtonY);
            }
        }
    }

    void WriteAmount(int32_t cents) { m_controls.SetText(betmath::AmountText(cents)); }
    void ApplyPreset() { WriteAmount(betmath::Preset(m_bounds, m_preset)); }

    void OnAmountButton(uint32_t id)
    {
        const int32_t typed = ParseAmountStr(m_controls.Text());
        switch (id) {
        case PotLimitControls::kMinimum: WriteAmount(m_bounds.minimum); break;
        case PotLimitControls::kMaximum: WriteAmount(m_bounds.maximum); break;
        case PotLimitControls::k2x: WriteAmount(betmath::Multiple(m_bounds, 2)); break;
        case PotLimitControls::k4x: WriteAmount(betmath::Multiple(m_bounds, 4)); break;
        case PotLimitControls::k8x: WriteAmount(betmath::Multiple(m_bounds, 8)); break;
        case PotLimitControls::k16x: WriteAmount(betmath::Multiple(m_bounds, 16)); break;
        case PotLimitControls::kStepDown: WriteAmount(betmath::StepDown(m_bounds, typed)); break;
        case PotLimitControls::kStepUp: WriteAmount(betmath::StepUp(m_bounds, typed)); break;
        default: break;
        }
    }

    BettingCore m_core;
    PotLimitControls m_controls;
    betmath::Bounds m_bounds;
    int32_t m_preset = 0;
};
