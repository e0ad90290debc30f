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
#include "games/betting/betting_layer.h"
#include "games/betting/pot_limit_controls.h"
#include "platform/sys/clock.h"
#include "table/table_layout.h"

template <class Game>
class PotLimitLayer : public BettingLayer<Game> {
    using Base = BettingLayer<Game>;

public:
    using Base::kRow;
    // The chat keeps the focus when a key went to it this recently.
    static constexpr uint64_t kChatKeyMs = 250;

    PotLimitLayer(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
        : Base(host, settings, replay, images, betting::Structure::kPotLimit)
    {}

    // The game layer's window, then the advance boxes and the amount controls.
    bool CreateTableWindow()
    {
        if (!Game::CreateTableWindow())
            return false;
        this->m_core.CreateBoxes();
        m_controls.Create(this, this->Images(), StructureOf(this->Settings().gameCode), kRow.halfPotMaximum);
        // Moved left beside the amount controls, the call button reaches a few pixels under their
        // left column: the small buttons lie over it and show whole.
        for (int32_t i = 0; i < kActionCount; ++i)
            if (CQZNotifyButton* button = this->Actions().Button(i))
                button->lower();
        return true;
    }

    void ShowAllInsLine(bool) override {}
    void HideActionButtons() override
    {
        Game::HideActionButtons();
        HideBetControls();
    }

    bool ProcessBettingQuery(QueryKind kind, const CQZMessage& query) override
    {
        betting::QueryPlan plan;
        if (!this->ShowQueryButtons(kind, query, kActionCount, plan))
            return true;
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
        const TString queryId = this->Actions().Query().QueryId();
        QPointer<PotLimitLayer> self(this);
        const betting::AmountChoice choice = betting::ChooseAmount(this, m_bounds, m_controls.Text());
        if (!self || !choice.send)
            return;
        if (!this->Actions().Query().IsPending() || this->Actions().Query().QueryId() != queryId)
            return;
        if (choice.text != m_controls.Text())
            m_controls.SetText(choice.text);
        this->Actions().SendBetAction(choice.text);
        HideActionButtons();
    }

    // The amount controls, for tests and the scenes.
    PotLimitControls& AmountControls() { return m_controls; }
    const betmath::Bounds& Bounds() const { return m_bounds; }
    int32_t PresetIndex() const { return m_preset; }

protected:
    // No F5 at these tables, whatever key map the game keeps.
    betting::KeyOutcome MapKey(betting::Key key) const override
    {
        return key == betting::Key::kF5 ? betting::KeyOutcome{} : this->m_core.MapKey(key, true, m_preset);
    }
    void MovePreset(int32_t index) override
    {
        m_preset = index;
        ApplyPreset();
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
                CQZNotifyButton* button = this->Actions().Button(i);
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

    PotLimitControls m_controls;
    betmath::Bounds m_bounds;
    int32_t m_preset = 0;
};
