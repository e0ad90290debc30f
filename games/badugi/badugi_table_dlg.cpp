#include "games/badugi/badugi_table_dlg.h"

#include <functional>

#include "games/badugi/badugi_turn.h"
#include "games/badugi/draw_answer.h"
#include "games/common/card_error_log.h"
#include "gfx/call_event.h"
#include "table/card_faces.h"
#include "gfx/event_kinds.h"
#include "gfx/static_label.h"
#include "platform/ui/button.h"
#include "table/model/seat_layouts.h"
#include "protocol/message_field.h"

using gamedispatch::Step;
using namespace badugi;

namespace {} // namespace

CBadugiTableDlg::CBadugiTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : CDialogTable(host, settings, replay, images)
{
    if (CTable::GetSeatCount(settings.kind) > 0) {
        SetSeatModel(std::make_unique<CFourCardTable>(settings.kind));
        m_model = std::make_unique<BadugiModel>(*Seats());
    }
    SeatView().SetTurnImage(kSeatTurnImage);
    // The own cards lie in the pick area and the others' beside their plates: every seat keeps
    // its picture, name and chips under shown cards.
    SeatView().SetCardPolicy({SeatDisplay::CardPolicy::Cards::kApart, nullptr, nullptr});
    gamedispatch::GameChain& chain = Dispatcher().Chain();
    chain.On(Step::kTableState, [this](CQZMessage& m) { OnTableState(m); });
    chain.On(Step::kSeatCards, [this](CQZMessage& m) { OnSeatCards(m); });
    // Badugi deals with types 155 and 12 alone.
    chain.On(Step::kDealCards, nullptr);
    chain.On(Step::kBestHand, [this](CQZMessage& m) { ShowBestHand(m); });
    chain.On(Step::kResetForNewHand, [this](CQZMessage&) { OnResetForNewHand(); });
    chain.On(Step::kShowSeatCards, [this](CQZMessage& m) { OnShowSeatCards(m); });
    chain.On(Step::kFold, [this](CQZMessage& m) { OnBadugiFold(m); });
    chain.On(Step::kTurn, [this](CQZMessage& m) { OnBadugiTurn(m); });
    chain.On(Step::kNewHand, [this](CQZMessage& m) { OnBadugiNewHand(m); });
    chain.On(Step::kPocketCards, [this](CQZMessage& m) { OnPocketCards(m); });
    chain.On(Step::kCollectChips, [this](CQZMessage& m) { AwardPots(m); });
    chain.On(Step::kDrawResult, [this](CQZMessage& m) { OnDrawResult(m); });
    chain.On(Step::kDrawRound, [this](CQZMessage& m) { OnDrawRound(m); });
    if (const gamedispatch::GameChain::Handler* action = chain.Find(Step::kPlayerAction)) {
        chain.On(Step::kPlayerAction, [this, core = *action](CQZMessage& m) {
            core(m);
            OnBettingAction(m);
        });
    }
}

CBadugiTableDlg::~CBadugiTableDlg() = default;

bool CBadugiTableDlg::CreateTableWindow()
{
    if (!m_model || !CreateTablePicture())
        return false;
    OnInitDialog();
    m_cards = std::make_unique<BadugiCardSprites>(*Scene(), Images(), *Seats());
    m_cards->Build();
    m_controls = std::make_unique<DrawControls>(*this, *Scene(), Images(), *Seats());
    m_controls->Build(Picture());
    // The board's places stay empty: the own cards take the middle of the table.
    Board().ClearCards();
    return true;
}

bool CBadugiTableDlg::HasOwnCards()
{
    return m_model && m_model->HoldsCard(OwnSeat());
}

bool CBadugiTableDlg::GetSeatHandLine(int32_t seat, std::string& text)
{
    return Seats() && seat < seats::kPlaceCount && History().Recorder().SeatCardsLine(*Seats(), seat, kHandCards, text);
}

// ---- The chain's steps ----

void CBadugiTableDlg::OnTableState(CQZMessage& message)
{
    ShowBestHand(message);
    if (m_model)
        m_model->SetWatching(!IsSeated());
    Course().OnZevozOtate(message);
}

void CBadugiTableDlg::MarkHandCards(const CQZMessage& message, int32_t seat, bool draw)
{
    // A watcher has no seat to mark.
    if (!Live() || !m_model->MarkHand(message, seat) || !draw)
        return;
    const Marks& marks = m_model->MarksOf(seat);
    if (!IsOwn(seat)) {
        m_cards->ShowMarks(seat, marks);
        return;
    }
    for (int32_t card = 0; card < kHandCards; ++card)
        if (!m_model->Selected(card))
            m_cards->ShowOwnMark(card, marks[size_t(card)]);
    ClearSelection(true);
}

void CBadugiTableDlg::ShowBestHand(CQZMessage& message)
{
    if (!m_model)
        return;
    MarkHandCards(message, OwnSeat(), true);
    const TString hand = m_model->OnBestHand(message);
    CStaticLabel* label = OwnArea().BestHandLabel();
    if (!label)
        return;
    if (hand.empty()) {
        label->SetLabelText({});
        return;
    }
    if (!Host().GetSettingBool("ShowBestHand"))
        return;
    const ui::Size screen = Host().ScreenSize();
    const std::string text = ToStd(BadugiModel::BestHandLabel(hand, screen.cx, screen.cy));
    if (label->LabelText() != text)
        label->SetLabelText(text);
}

void CBadugiTableDlg::OnSeatCards(CQZMessage& message)
{
    if (!m_model)
        return;
    int32_t seat = -1;
    if (ReadInt<int32_t>(message, "X", 0, m_model->SeatCount() - 1, seat) && IsOwn(seat))
        ShowBestHand(message);
    const std::optional<SeatCards> cards = m_model->OnSeatCards(message, OwnSeat());
    if (!cards || !Live())
        return;
    if (!cards->own) {
        if (IsReplay())
            m_cards->ShowMarks(cards->seat, m_model->MarksOf(cards->seat));
        return;
    }
    if (cards->dealt)
        DealOwnCards();
}

void CBadugiTableDlg::OnResetForNewHand()
{
    // A muck still waiting would take the next hand's cards.
    KillTimer(kMuckTimer);
    Course().ResetForNewHand();
    if (!Live())
        return;
    m_model->ClearMarks();
    // An ended hand takes no draw: the button stops blinking too.
    StartDrawTimer(false);
    m_controls->DisableRegions();
    m_controls->HideButton();
    m_controls->SetHint({});
    m_controls->SetMiddle({});
    m_controls->HidePreSelect();
    ClearSeatSprites();
}

void CBadugiTableDlg::OnShowSeatCards(CQZMessage& message)
{
    if (!m_model)
        return;
    const std::optional<ShownSeat> shown = m_model->OnShowSeatCards(message);
    if (m_controls) {
        for (int32_t seat = 0; seat < m_model->SeatCount(); ++seat)
            m_controls->SetSeatDraw(seat, m_model->SeatDrawText(seat), false);
        m_controls->SetRound({});
    }
    if (!shown)
        return;
    if (!IsOwn(shown->seat)) {
        SeatView().GiveWayToCards(shown->seat);
        if (shown->draw)
            DrawSeatCards(shown->seat);
    }
    if (shown->cardError)
        ::WriteCardErrorLog(message, shown->seat);
}

void CBadugiTableDlg::DrawSeatCards(int32_t seat)
{
    if (!m_model || !m_model->KnowsFour(seat))
        return;
    History().LogSeatHand(seat);
    if (m_cards)
        m_cards->ShowFaces(seat, m_model->CodesOf(seat), m_model->MarksOf(seat));
}

void CBadugiTableDlg::OnBadugiFold(CQZMessage& message)
{
    Course().OnFold(message);
    int32_t seat = -1;
    if (!Live() || !ReadInt<int32_t>(message, "X", 0, m_model->SeatCount() - 1, seat) || !IsOwn(seat))
        return;
    m_model->SetWatching(true);
    ClearSelection(true);
    m_cards->HideOwnCards();
    HideDrawControls();
    Board().ClearCards();
}

void CBadugiTableDlg::HideDrawControls()
{
    // A folded hand takes no draw: disarmed, and no card can be chosen any more.
    StartDrawTimer(false);
    m_controls->DisableRegions();
    m_controls->SetMiddle({});
    m_controls->SetButtonLabel({});
    m_controls->HideButton();
    m_controls->SetHint({});
    m_controls->HidePreSelect();
}

void CBadugiTableDlg::OnBettingAction(const CQZMessage& message)
{
    TString caption;
    if (m_drawing && message.Get("T", caption) && !caption.empty())
        EndDrawRound();
}

void CBadugiTableDlg::EndDrawRound()
{
    // Unlike the draw's own rule (hint and button up while the cards are known), the draw's
    // controls leave with the draw: over the betting they would ask for a draw nobody can make.
    m_drawing = false;
    if (!Live())
        return;
    m_controls->DisableRegions();
    m_controls->SetButtonLabel({});
    m_controls->HideButton();
    m_controls->SetHint({});
    m_controls->SetRound({});
}

void CBadugiTableDlg::OnBadugiNewHand(CQZMessage& message)
{
    m_drawing = false;
    // A muck still waiting would take the new hand's cards.
    KillTimer(kMuckTimer);
    Course().OnNewHand(message);
    if (!Live())
        return;
    m_model->NewHand();
    m_model->SetWatching(!IsSeated());
    ClearSelection(true);
    RefreshPickArea();
    m_controls->HidePreSelect();
    Board().ClearCards();
    ClearSeatSprites();
}

void CBadugiTableDlg::OnBadugiTurn(CQZMessage& message)
{
    if (!Hand())
        return;
    const handstate::SeatValue turn = Hand()->ReadTurn(message);
    if (turn.seat >= 0)
        ShowTurn(turn.seat, turn.on);
}

void CBadugiTableDlg::ShowTurn(int32_t seat, bool on)
{
    if (!Live() || !m_model->IsSeat(seat))
        return;
    if (!on) {
        CDialogTable::ShowTurn(seat, false);
        if (!IsOwn(seat)) {
            m_controls->ClearSecondTurn(seat);
        } else if (m_controls->Armed()) {
            StartDrawTimer(false);
            ClearSelection(true);
        } else {
            m_controls->ClearTurnFrame();
        }
        return;
    }
    SeatView().HideSeatTurns();
    const badugi::TurnShow show =
        badugi::TurnOn(IsOwn(seat), IsSeated(), IsReplay(), HasOwnCards(), m_controls->Armed());
    if (show.popUp)
        PopUpToFront(true);
    if (show.pickFrame)
        m_controls->BlinkTurnFrame();
    if (show.glow)
        SeatView().ShowSeatTurnGlow(seat, true);
    if (show.watcherRing)
        m_controls->BlinkSecondTurn(seat);
}

void CBadugiTableDlg::ClearSeatSprites()
{
    SeatView().HideSeatTurns();
    if (!Live())
        return;
    for (int32_t seat = 0; seat < m_model->SeatCount(); ++seat)
        m_controls->ClearSecondTurn(seat);
    m_controls->ClearTurnFrame();
    SeatView().SetSeatsPicture(DealerSeat());
}

void CBadugiTableDlg::OnPocketCards(CQZMessage& message)
{
    if (m_model)
        DealPocketCards(m_model->OnPocketCards(message, IsReplay(), OwnSeat()));
}

void CBadugiTableDlg::DealPocketCards(const std::vector<SeatDraw>& deal)
{
    Host().PlayGameSound("sounds\\deal_pocket.wav", false);
    if (!Live())
        return;
    for (const SeatDraw& d : deal) {
        if (d.kind == SeatDraw::Kind::kDealDown) {
            m_cards->DealDown(DealerSeat(), d.seat);
        } else if (IsOwn(d.seat)) {
            DealOwnCards();
        } else {
            SeatView().GiveWayToCards(d.seat);
            m_cards->DealUp(DealerSeat(), d.seat, d.codes, m_model->MarksOf(d.seat));
        }
    }
}

void CBadugiTableDlg::DealOwnCards()
{
    // The own line goes into the hand history before the cards fly.
    History().LogOwnHand();
    m_cards->DealOwn(DealerSeat(), m_model->CodesOf(OwnSeat()), m_model->MarksOf(OwnSeat()));
    m_model->ClearSelection();
    RefreshPickArea();
}

void CBadugiTableDlg::ShowOwnCards()
{
    const Codes codes = m_model->CodesOf(OwnSeat());
    const Marks& marks = m_model->MarksOf(OwnSeat());
    for (int32_t card = 0; card < kHandCards; ++card)
        if (IsCard(codes[size_t(card)]))
            m_cards->ShowOwnCard(card, codes[size_t(card)], marks[size_t(card)]);
}

void CBadugiTableDlg::LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat)
{
    if (!m_model)
        return;
    const LoadedSeat loaded = m_model->LoadSeatCards(message, prefix, seat);
    if (loaded.round)
        ShowRound(*loaded.round);
    if (Live() && loaded.changed) {
        switch (loaded.draw.kind) {
        case SeatDraw::Kind::kNoCards:
            ClearSeatCards(seat);
            SeatView().ShowSeatPlayer(seat);
            break;
        case SeatDraw::Kind::kBacks:
            SeatView().ShowSeatPlayer(seat);
            m_cards->ShowBacks(seat);
            break;
        default:
            if (IsOwn(seat)) {
                ShowOwnCards();
                RefreshPickArea();
            } else {
                SeatView().GiveWayToCards(seat);
                DrawSeatCards(seat);
            }
            break;
        }
    }
    // A seat's draw means something only once a round was announced and while it holds cards.
    if (loaded.drawCount && m_model->DrawRound() > 0 && m_model->HoldsCard(seat))
        ShowSeatDraw(seat, *loaded.drawCount);
    if (loaded.cardError)
        ::WriteCardErrorLog(message, seat);
}

void CBadugiTableDlg::MuckSeatCards(int32_t dealerSeat, int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    m_model->MuckSeat(seat);
    if (!Live())
        return;
    if (IsOwn(seat)) {
        m_cards->ShowNone(seat);
        m_cards->MuckOwn(dealerSeat);
        // Mucked cards take no draw: the button stops blinking too.
        StartDrawTimer(false);
        m_controls->DisableRegions();
        m_controls->HideButton();
        m_controls->SetHint({});
    } else {
        m_cards->Muck(dealerSeat, seat);
    }
    SeatView().ShowSeatPlayer(seat);
    if (IsOwn(seat))
        SeatView().DrawSeatChips(dealerSeat);
}

void CBadugiTableDlg::ClearSeatCards(int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    m_model->MuckSeat(seat);
    if (!Live())
        return;
    m_cards->ShowNone(seat);
    if (!IsOwn(seat))
        return;
    m_cards->HideOwnCards();
    // No cards take no draw.
    StartDrawTimer(false);
    m_controls->DisableRegions();
    m_controls->HideButton();
    m_controls->SetHint({});
}

void CBadugiTableDlg::MuckAllCards(int32_t dealerSeat)
{
    if (!m_model)
        return;
    if (m_controls) {
        for (int32_t seat = 0; seat < m_model->SeatCount(); ++seat)
            m_controls->SetSeatDraw(seat, {}, false);
        m_controls->SetRound({});
    }
    m_model->HideSeatDraws();
    for (int32_t seat = 0; seat < m_model->SeatCount(); ++seat) {
        const bool shown = m_cards && (m_cards->HoldsPicture(seat) || (IsOwn(seat) && m_cards->OwnShowsCard()));
        if (shown)
            MuckSeatCards(dealerSeat, seat);
        // Cards stored but never shown go too, or the next deal would take them as known.
        m_model->MuckSeat(seat);
    }
}

void CBadugiTableDlg::AwardPots(CQZMessage& message)
{
    uint32_t keepMs = 0;
    ReadInt<uint32_t>(message, "SS", 0, UINT32_MAX, keepMs);
    const std::vector<int32_t> winners = Course().AwardPotsAfter(message, keepMs);
    for (int32_t seat : winners) {
        if (!Live())
            break;
        if (IsOwn(seat))
            m_controls->ShowTurnFrame();
        else
            m_controls->ShowSecondTurn(seat);
    }
    // The cards stay up while the chips wait, then go to the dealer with the winners' marks;
    // without a time both go at once.
    if (keepMs > 0) {
        SetTimer(kMuckTimer, keepMs);
        return;
    }
    MuckAllCards(DealerSeat());
    ClearSeatSprites();
}

// ---- The draw ----

void CBadugiTableDlg::OnDrawRound(CQZMessage& message)
{
    if (!Live())
        return;
    // The box asks whether this round's draw is still to come, so it is refreshed once the
    // round is known.
    const std::optional<int32_t> round = m_model->OnDrawRound(message);
    RefreshPreSelect();
    for (int32_t seat = 0; seat < m_model->SeatCount(); ++seat)
        m_controls->SetSeatDraw(seat, m_model->SeatDrawText(seat), false);
    if (round) {
        m_drawing = *round > 0;
        ShowRound(*round);
        RefreshPickArea();
    }
}

void CBadugiTableDlg::ShowRound(int32_t round)
{
    if (!m_controls)
        return;
    // Round 0 is the betting before the first draw: there is no draw round to name yet, so the
    // label stays empty rather than reading "Draw Round 0".
    m_controls->SetRound(round > 0 ? TString(("Draw Round " + std::to_string(round)).c_str()) : TString());
}

void CBadugiTableDlg::ShowSeatDraw(int32_t seat, int32_t drawn)
{
    if (m_model->SetSeatDraw(seat, drawn, OwnSeat()))
        RefreshPickArea();
    if (m_controls)
        m_controls->SetSeatDraw(seat, m_model->SeatDrawText(seat), m_model->SeatDrawShown(seat));
}

void CBadugiTableDlg::OnDrawResult(CQZMessage& message)
{
    if (!Live())
        return;
    const std::optional<DrawResult> result = m_model->OnDrawResult(message, OwnSeat());
    if (!result)
        return;
    if (result->refreshPick)
        RefreshPickArea();
    // The own draw is in, even one the room made for him: nothing is left to pre-select.
    if (IsOwn(result->seat))
        m_controls->HidePreSelect();
    m_controls->SetSeatDraw(result->seat, m_model->SeatDrawText(result->seat), true);
    if (result->drawn <= 0)
        return;
    auto* sequence = new EventSequence(Scene());
    if (result->reshuffleMs) {
        DrawControls* controls = m_controls.get();
        sequence->Add(new CallEvent(Scene(), [controls] { controls->SetMiddle("Reshuffling deck..."); }));
        sequence->Add(new CQZTimeEvent(Scene(), new CallEvent(Scene(), [controls] { controls->SetMiddle({}); }),
                                       *result->reshuffleMs));
    }
    // Only cards on show fly: a seat the table shows without cards has none to change.
    if (!IsOwn(result->seat) && m_cards->HoldsPicture(result->seat))
        m_cards->Draw(DealerSeat(), result->seat, result->drawn, IsReplay(), sequence);
    if (sequence->Count() == 0) {
        delete sequence;
        return;
    }
    m_cards->SetRunning(result->seat, Scene()->Events().Add(sequence));
}

void CBadugiTableDlg::RefreshPickArea()
{
    if (!Live())
        return;
    // Between the draws the betting runs: no draw controls then.
    if (!m_drawing)
        return;
    const PickView view = m_model->Pick(OwnSeat());
    if (!view.update)
        return;
    for (int32_t card = 0; card < kHandCards; ++card)
        m_controls->EnableCard(card, view.cardRegions[size_t(card)]);
    if (view.disableDraw)
        StartDrawTimer(false);
    if (!view.hint.empty())
        m_controls->SetHint(view.hint);
    if (view.known)
        m_controls->ShowButton(true);
    m_controls->SetButtonLabel(view.buttonLabel);
}

void CBadugiTableDlg::ClearSelection(bool flags)
{
    if (!Live())
        return;
    const Codes codes = m_model->CodesOf(OwnSeat());
    for (int32_t card = 0; card < kHandCards; ++card)
        if (m_model->Selected(card))
            m_cards->ShowOwnSelection(card, codes[size_t(card)], false);
    if (flags)
        m_model->ClearSelection();
    m_controls->SetButtonLabel(m_model->ButtonLabel());
}

void CBadugiTableDlg::ToggleCard(int32_t card)
{
    // Only a card on show can be chosen: one thrown away waits for its replacement.
    if (!Live() || OwnSeat() < 0 || OwnSeat() >= seats::kPlaceCount || !m_cards->OwnCardShown(card) ||
        !m_model->Toggle(card))
        return;
    m_cards->ShowOwnSelection(card, m_model->CodesOf(OwnSeat())[size_t(card)], m_model->Selected(card));
    m_controls->SetButtonLabel(m_model->ButtonLabel());
}

void CBadugiTableDlg::StartDrawTimer(bool on)
{
    if (m_controls)
        m_controls->Arm(on);
}

bool CBadugiTableDlg::BettingQueryFirst(QueryKind kind, const CQZMessage&)
{
    if (kind != QueryKind::kDraw) {
        // Another query ends the draw's turn: the Draw button no longer answers anything.
        StartDrawTimer(false);
        return false;
    }
    // Asked to draw (also after coming back mid-round): the draw's controls are up.
    if (!m_drawing) {
        m_drawing = true;
        RefreshPickArea();
    }
    ui::CheckBox* box = m_controls ? m_controls->PreSelect() : nullptr;
    const bool ticked = box && box->GetCheck() == 1;
    if (box)
        box->SetCheck(0);
    if (ticked) {
        SendAction(TString("CHECKBOX"));
        return true;
    }
    StartDrawTimer(true);
    return false;
}

bool CBadugiTableDlg::FirstKeyWithoutButton()
{
    ui::CheckBox* box = m_controls ? m_controls->PreSelect() : nullptr;
    if (!box || box->isHidden())
        return false;
    box->SetCheck(box->GetCheck() == 1 ? 0 : 1);
    return true;
}

void CBadugiTableDlg::SendAction(const TString& source)
{
    // Only a draw query takes a draw: a betting query never gets cards as its answer.
    if (!Live() || Actions().Query().Kind() != QueryKind::kDraw)
        return;
    QueryState::OwnAnswer pending;
    if (!Actions().Query().BeginOwnAnswer(pending))
        return;
    m_model->Answered();
    RefreshPickArea();
    RefreshPreSelect();
    StartDrawTimer(false);
    DrawAnswerInput in;
    in.table = Settings().name;
    in.queryId = pending.queryId;
    in.source = source;
    in.responseMs = pending.elapsedMs;
    in.echo = pending.echo;
    in.selected = m_model->Selection();
    std::unique_ptr<CQZMessage> answer = BuildDrawAnswer(in);
    // The kept cards face up, the thrown ones to the dealer; the choice stays until the new
    // cards come.
    ShowOwnCards();
    m_cards->ThrowOwn(DealerSeat(), m_model->Selection());
    ClearSelection(false);
    Actions().UpdateActionControls(0, source);
    Actions().Query().KeepOwnAnswer(answer.get());
    if (!answer)
        return;
    SendTableMessage(std::move(answer));
    Host().AnswerSent(this);
}

void CBadugiTableDlg::RefreshPreSelect()
{
    if (!Live())
        return;
    const ZevozOeat* own = Seats()->Seat(OwnSeat());
    PreSelectFacts facts;
    facts.seated = IsSeated();
    facts.watching = m_model->Watching();
    facts.ownSeat = OwnSeat();
    facts.sittingOut = own && own->sittingOut != 0;
    facts.holdsCard = m_model->HoldsCard(OwnSeat());
    facts.drawPending = m_model->DrawsDone() < m_model->DrawRound();
    m_controls->ShowPreSelect(PreSelectShown(facts), Host().GetSettingBool("hotkeys"));
}

void CBadugiTableDlg::HideActionButtons()
{
    CDialogTable::HideActionButtons();
    // A draw query the server ended leaves nothing to press.
    if (m_controls && m_controls->Armed() && !Actions().Query().IsPending())
        StartDrawTimer(false);
}

// ---- Input and timers ----

intptr_t CBadugiTableDlg::OnMessage(ui::Message& message)
{
    if (message.id >= kFirstRegionMessage && message.id < kDrawRegionMessage) {
        ToggleCard(int32_t(message.id - kFirstRegionMessage));
        return 0;
    }
    if (message.id == kDrawRegionMessage) {
        if (m_controls)
            m_controls->Press();
        return 0;
    }
    return CDialogTable::OnMessage(message);
}

bool CBadugiTableDlg::OnMouse(const ui::MouseEvent& event)
{
    if (m_controls) {
        if (m_controls->PreTranslate(event))
            return true;
        // The release's own point decides: a press dragged off the button sends nothing.
        if (event.kind == ui::MouseKind::LeftUp && m_controls->Pressed()) {
            if (m_controls->Release(event.pos.x, event.pos.y))
                SendAction(TString("BUTTON"));
            return true;
        }
        if (event.kind == ui::MouseKind::Move)
            m_controls->Track(event.pos.x, event.pos.y);
    }
    return CDialogTable::OnMouse(event);
}

void CBadugiTableDlg::OnTimer(uint32_t id)
{
    if (m_controls)
        m_controls->RefreshPreSelect(Host().GetSettingBool("hotkeys"));
    if (id == kBlinkTimer && m_controls) {
        m_controls->Blink();
    } else if (id == kMuckTimer) {
        KillTimer(kMuckTimer);
        MuckAllCards(DealerSeat());
        ClearSeatSprites();
    }
    CDialogTable::OnTimer(id);
}
