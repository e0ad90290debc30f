/*
 * Connects the stud rules, the card sprites and the shared table window. Game messages arrive
 * through the handlers set in the constructor; the model stores the cards first, and then the
 * sprites and labels are drawn from what it holds. That order matters because label places, the
 * turn display and the hand lines ask the model whether a seat holds cards. The model is missing
 * for a kind without seats and the sprites are missing until the window is created, which is why
 * the methods test for them. The button methods at the end add the F keys to captions and place
 * the buttons for the betting layers.
 */
#include "games/stud/stud_table_dlg.h"

#include <array>
#include <utility>

#include "games/common/card_error_log.h"
#include "games/common/hi_lo_best_hand.h"
#include "games/stud/stud_captions.h"
#include "table/card_faces.h"
#include "gfx/label.h"
#include "gfx/qz_button.h"
#include "gfx/static_label.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "table/model/seat_layouts.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table/table_timers.h"
#include "games/stud/stud_seat_labels.h"

using gamedispatch::Step;

namespace {

// Stud has no board but its one shared card: the side pots and the pot labels move in.
constexpr std::array<std::pair<int32_t, ui::Point>, 11> kStudPoints = {{
    {11, {263, 222}},
    {12, {289, 222}},
    {13, {289, 245}},
    {14, {263, 245}},
    {15, {483, 222}},
    {16, {509, 222}},
    {17, {509, 245}},
    {18, {483, 245}},
    {20, {346, 160}},
    {21, {263, 207}},
    {22, {483, 207}},
}};

// Where the fixed-limit and pot-limit layers put the first three buttons beside the amount
// controls.
constexpr ui::Point kFixedButtons[3] = {{163, 526}, {285, 526}, {529, 526}};

// Joins the Qt-free label rectangles to the window's own type, edge by edge.
ui::Rect ToRect(const stud::LabelRect& r)
{
    return ui::Rect{r.left, r.top, r.right, r.bottom};
}

seats::Point Minus5(const seats::Point& p)
{
    return {p.x - 5, p.y - 5};
}

} // namespace

C7CardTableDlg::C7CardTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : CDialogTable(host, settings, replay, images)
{
    // A kind without seats leaves m_model null, and CreateTableWindow then fails instead of
    // building a window.
    if (CTable::GetSeatCount(settings.kind) > 0) {
        // The seat model has to be set first, because StudModel keeps a reference to it.
        SetSeatModel(std::make_unique<CSevenCardTable>(settings.kind));
        m_model = std::make_unique<stud::StudModel>(*Seats());
    }
    SeatView().SetTurnImage(stud::TurnHighlightImage());
    // The cards lie beside the plate, never on it: every seat keeps its plate, name and chips.
    SeatView().SetCardPolicy(
        {SeatDisplay::CardPolicy::Cards::kApart, nullptr, [this](int32_t seat) { return LabelPlaces(seat).note; }});
    gamedispatch::GameChain& chain = Dispatcher().Chain();
    // The handlers capture this window, so the chain must not call them after the window is gone.
    chain.On(Step::kSeatCards, [this](CQZMessage& m) { OnSeatCards(m); });
    chain.On(Step::kBestHand, [this](CQZMessage& m) { ShowBestHand(m); });
    // The hi-lo caption the model keeps, for the "ShowBestHand" option turned on again.
    OwnArea().SetBestHandCaption([this] { return m_model ? m_model->BestHandText() : TString(); });
    chain.On(Step::kShowSeatCards, [this](CQZMessage& m) { OnShowSeatCards(m); });
    chain.On(Step::kPocketCards, [this](CQZMessage& m) { OnPocketCards(m); });
    chain.On(Step::kDealCards, [this](CQZMessage& m) { DealCards(m); });
    // Every seat's marks go with a new hand, the empty seats' too.
    chain.On(Step::kNewHand, [this](CQZMessage& m) {
        Course().OnNewHand(m);
        if (m_model)
            m_model->ClearMarks();
    });
}

C7CardTableDlg::~C7CardTableDlg() = default;

bool C7CardTableDlg::CreateTableWindow()
{
    // The picture comes before everything else here, as the sprites below need its scene.
    if (!m_model || !CreateTablePicture())
        return false;
    for (const auto& [index, at] : kStudPoints)
        SetLayoutPoint(index, at);
    OnInitDialog();
    // The sprites are built before the avatar layout is applied, because labels can only go under
    // the cards once m_cards can give the hand's corner.
    m_cards = std::make_unique<StudCardSprites>(*Scene(), Images(), *Seats());
    m_cards->Build();
    if (ui::CheckBox* box = Actions().Box(tablelayout::kAutoPostBox))
        box->SetText("Auto-Post Ante");
    ApplyAvatarLayout();
    return true;
}

bool C7CardTableDlg::AvatarsShown()
{
    return Timers().Option(TableTimers::kShowAvatars);
}

bool C7CardTableDlg::HasOwnCards()
{
    // Both are needed: a known card in the model and a card sprite that is showing. Cards stored
    // but not dealt yet do not count.
    return m_model && m_cards && m_model->HasKnownCard(OwnSeat()) && m_cards->IsShown(OwnSeat());
}

void C7CardTableDlg::OnSeatCards(CQZMessage& message)
{
    int32_t seat = -1;
    // Only the marks are redrawn. The new cards are already stored but get their pictures when the
    // street is dealt.
    if (m_model && m_model->OnSeatCards(message, seat) && m_cards)
        m_cards->ShowMarks(seat, m_model->MarksOf(seat));
}

void C7CardTableDlg::OnPocketCards(CQZMessage& message)
{
    if (!m_model)
        return;
    // The own seat's message has to come before this one, since the model deals the own seat from
    // the cards already stored.
    DealPocketCards(m_model->OnPocketCards(message, OwnSeat()));
}

void C7CardTableDlg::DealPocketCards(const std::vector<stud::StreetDeal>& deal)
{
    // The sound plays once for the whole street, even when no seat has cards to deal.
    Host().PlayGameSound("sounds\\deal_pocket.wav", false);
    for (const stud::StreetDeal& d : deal)
        AnimateDealStreet(DealerSeat(), d);
}

void C7CardTableDlg::AnimateDealStreet(int32_t dealerSeat, const stud::StreetDeal& deal)
{
    if (!m_model || !m_model->IsSeat(deal.seat))
        return;
    // The line goes into the hand history before the cards fly.
    if (deal.own)
        History().LogOwnHand();
    else
        History().LogSeatHand(deal.seat);
    // The labels move as soon as the deal starts and not when it ends, because the model already
    // holds the cards. When nothing flies they stay where they are.
    if (m_cards && m_cards->DealStreet(dealerSeat, deal.seat, deal.places, m_model->PlacesOf(deal.seat),
                                       m_model->MarksOf(deal.seat)))
        LayoutSeatLabels(deal.seat);
}

void C7CardTableDlg::DrawSeatCards(int32_t seat)
{
    // The model is used without a test further down, so callers make sure that it exists.
    History().LogSeatHand(seat);
    if (m_cards)
        m_cards->ShowCards(seat, m_model->PlacesOf(seat), m_model->MarksOf(seat));
}

void C7CardTableDlg::OnShowSeatCards(CQZMessage& message)
{
    int32_t seat = -1;
    bool report = false;
    if (!m_model || !m_model->OnShowSeatCards(message, seat, report))
        return;
    // The hand is drawn and logged before the report is written, so a hand with missing cards
    // still shows.
    DrawSeatCards(seat);
    if (report)
        WriteCardErrorLog(message, seat);
}

void C7CardTableDlg::LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    // The model changes its places first and returns which of three cases the window has to draw.
    switch (m_model->LoadSeatCards(message, prefix, seat)) {
    case stud::Load::kNothing: break;
    case stud::Load::kNoCards:
        // The model leaves its stored cards in this case, so they are removed here before the
        // seat's player is shown again.
        ClearSeatCards(seat);
        SeatView().ShowSeatPlayer(seat);
        break;
    case stud::Load::kCards:
        DrawSeatCards(seat);
        LayoutSeatLabels(seat);
        break;
    }
    // The name and chips come back in each of the three cases, even when the message brought no
    // cards.
    ShowSeatLabels(seat);
}

void C7CardTableDlg::ShowSeatLabels(int32_t seat)
{
    // The record is used without a test, so the seat has to be checked by the caller.
    ZevozOeat* record = Seats()->Seat(seat);
    for (GfxLabel* label : {record->nameRow, record->chipsRow})
        if (label) {
            label->SetVisible(true);
            label->Invalidate();
        }
    // The bet label lies over the name and amount, so it is hidden when these are shown.
    if (Pictures())
        Pictures()->HideBetLabel(seat);
}

void C7CardTableDlg::MuckSeatCards(int32_t dealerSeat, int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    // The model is emptied before the labels are laid out, or LabelPoint would still place them
    // under cards that are gone.
    m_model->MuckSeat(seat);
    if (m_cards)
        m_cards->Muck(dealerSeat, seat, true);
    SeatView().ShowSeatPlayer(seat);
    ShowSeatLabels(seat);
    LayoutSeatLabels(seat);
}

void C7CardTableDlg::ClearSeatCards(int32_t seat)
{
    // Unlike MuckSeatCards, this flies no card back and leaves the seat's player and label
    // visibility alone.
    if (!m_model || !m_model->IsSeat(seat))
        return;
    m_model->MuckSeat(seat);
    if (m_cards)
        m_cards->ShowNone(seat);
    LayoutSeatLabels(seat);
}

void C7CardTableDlg::MuckAllCards(int32_t dealerSeat)
{
    for (int32_t seat = 0; m_model && seat < m_model->SeatCount(); ++seat) {
        // The test is on pictures and not on stored cards, so a card flies back only from a seat
        // where something was drawn.
        if (m_cards && m_cards->HoldsPicture(seat))
            MuckSeatCards(dealerSeat, seat);
        // Cards stored but never shown go too, or the next deal would take them as known.
        m_model->MuckSeat(seat);
    }
    // The chips are redrawn even without a model, because the loop alone depends on it.
    SeatView().DrawSeatChips(dealerSeat);
}

bool C7CardTableDlg::GetSeatHandLine(int32_t seat, std::string& text)
{
    // The model supplies the cards' text and the recorder builds the line from it. Without a model
    // or seat the answer is false and the text is untouched.
    return m_model && m_model->IsSeat(seat) &&
           History().Recorder().SeatHasLine(*Seats(), seat, m_model->HandLineCards(seat), text);
}

void C7CardTableDlg::DealCards(CQZMessage& message)
{
    // Only the shared card of a street too short for every seat comes to the board.
    TString text;
    // A message without "C2" leaves the board and the sound alone.
    if (!message.Get("C2", text))
        return;
    Board().AnimateDealCard(DealerSeat(), DealCardSlot(), seatcards::ReadCode(message, TString("C2")));
    Host().PlayGameSound("sounds\\card_deal.wav", false);
}

void C7CardTableDlg::ShowTurn(int32_t seat, bool on)
{
    if (!m_cards || !m_model || !m_model->IsSeat(seat))
        return;
    // The old turn ends before the new one starts, also when the same seat is lit again, because
    // the sprites keep one handle for the whole table.
    m_cards->StopTurn();
    if (!on)
        return;
    const ZevozOeat& record = *Seats()->Seat(seat);
    // The highlight frames cards, so the own seat gets it only while it holds some; otherwise it
    // gets the glow like any other seat.
    if (seat == OwnSeat() && m_model->HoldsCard(seat)) {
        // A replay does not pull its window to the front at each own turn.
        if (!IsReplay())
            PopUpToFront(true);
        m_cards->ShowOwnTurn(seat);
        return;
    }
    const bool cards = m_model->HoldsCard(seat);
    // The glow rings the plate while it is up.
    if (AvatarsShown()) {
        m_cards->ShowSeatTurn(seat, {record.geometry.seatPicture.x - 4, record.geometry.seatPicture.y - 4});
        return;
    }
    // The glow starts 5 left of and above the labels. With cards at (200, 300) the labels are at
    // (200, 366) and the glow at (195, 361). Without cards it goes by the empty seat's point.
    m_cards->ShowSeatTurn(seat, Minus5(cards ? LabelPoint(seat) : record.geometry.labelOrigin));
}

void C7CardTableDlg::AdviseAutoPost()
{
    ui::MessageBox(this, "Please consider checking 'Auto-post ante' on the bottom left, it speeds up play for everyone",
                   "Auto-post ante...", ui::Buttons::Ok, ui::Icon::Exclamation);
}

void C7CardTableDlg::ShowAvatarLayout()
{
    for (int32_t seat = 0; m_model && seat < m_model->SeatCount(); ++seat) {
        ZevozOeat& record = *Seats()->Seat(seat);
        if (record.seatPicture) {
            // The picture is shown for an occupied seat only, and the labels are laid out again
            // because they now belong on the plate.
            record.seatPicture->SetVisible(record.occupant >= 0);
            record.seatPicture->Redraw();
        }
        LayoutSeatLabels(seat);
    }
}

void C7CardTableDlg::HideAvatarLayout()
{
    for (int32_t seat = 0; m_model && seat < m_model->SeatCount(); ++seat) {
        ZevozOeat& record = *Seats()->Seat(seat);
        if (record.seatPicture) {
            const GfxImageId avatar = record.seatPicture->LayerImage(0);
            // With avatars off, a seat picture stays only if its first layer holds one of these
            // two images; a seat with another image is hidden.
            record.seatPicture->SetVisible(avatar == 0xA0000 || avatar == 0xA0001);
            record.seatPicture->Redraw();
        }
        LayoutSeatLabels(seat);
    }
}

seats::Point C7CardTableDlg::LabelPoint(int32_t seat) const
{
    const ZevozOeat& record = *Seats()->Seat(seat);
    // The seat's label point lies where its cards go: while they show, the labels go under
    // them, so that no name is written over a card.
    if (m_model && m_model->HoldsCard(seat) && m_cards) {
        const seats::Point hand = m_cards->HandAt(seat);
        // With the cards' corner at (200, 300) the labels start at (200, 366), 2 below the
        // sprite's height of 64.
        return {hand.x, hand.y + stud::kBelowCards};
    }
    return record.geometry.labelAnchor;
}

stud::SeatLabelPlaces C7CardTableDlg::LabelPlaces(int32_t seat)
{
    const ZevozOeat& record = *Seats()->Seat(seat);
    const bool avatars = AvatarsShown();
    const bool cards = m_model && m_model->HoldsCard(seat);
    const int32_t position = CTable::GetSeatPosition(Seats()->Kind(), seat);
    // The plate is up beside the cards: the rows go on it, as at every other table.
    if (avatars)
        return stud::LabelsOnPlate(record.geometry, position);
    // Avatars are off by this point, so the layout with cards returns alignment -1 and the labels
    // keep the alignment they had.
    return cards ? stud::LabelsWithCards(LabelPoint(seat), position, avatars)
                 : stud::LabelsWithoutCards(record.geometry.labelOrigin, position);
}

void C7CardTableDlg::LayoutSeatLabels(int32_t seat)
{
    // The seat may be out of range or the seat model missing, so the record is tested before
    // LabelPlaces uses it unchecked.
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record)
        return;
    const stud::SeatLabelPlaces p = LabelPlaces(seat);
    const auto place = [&p](GfxLabel* label, const stud::LabelRect& rect, bool aligned) {
        if (!label)
            return;
        label->SetRect(ToRect(rect));
        // The bet label is never realigned, and -1 leaves the other two as they are.
        if (aligned && p.align >= 0)
            label->SetAlignment(p.align, GfxLabel::kTop);
        label->Invalidate();
    };
    place(record->nameRow, p.name, true);
    place(record->chipsRow, p.amount, true);
    place(record->statusLabel, p.bet, false);
    if (record->noteIcon)
        record->noteIcon->MoveTo(ui::Point{p.note.x, p.note.y});
}

void C7CardTableDlg::ShowBestHand(CQZMessage& message)
{
    // The shared code reads the message and hands the two texts back through the function passed
    // last, so they end up in SetBestHandText and in the model.
    if (m_model)
        hilo::ShowBestHand(*m_model, m_cards.get(), OwnSeat(), OwnArea().BestHandLabel(), message,
                           [this](const TString& high, const TString& low) { SetBestHandText(high, low); });
}

void C7CardTableDlg::SetBestHandText(const TString& high, const TString& low)
{
    // The option decides about the label; the model is passed along so that the text can be kept
    // for when the option is turned on again.
    if (m_model)
        hilo::SetBestHandText(*m_model, OwnArea().BestHandLabel(), Host().GetSettingBool("ShowBestHand"), high, low);
}

void C7CardTableDlg::PlaceActionButtons(int32_t count, bool fixed)
{
    CQZNotifyButton* first = Actions().Button(0);
    if (!first)
        return;
    // All buttons take the first one's size, so without a first button nothing is placed.
    const QSize size = first->size();
    // The fixed places are for exactly three buttons, so count is not looked at here.
    if (fixed) {
        for (int32_t i = 0; i < 3; ++i)
            if (CQZNotifyButton* b = Actions().Button(i))
                b->setGeometry(kFixedButtons[i].x, kFixedButtons[i].y, size.width(), size.height());
        return;
    }
    for (int32_t i = 0; i < count && i < 4; ++i) {
        CQZNotifyButton* b = Actions().Button(i);
        // The table records three points; a fourth button keeps their spacing.
        const ui::Point* points = tablelayout::kActionButtons.data();
        // The fourth point repeats the step from the second to the third: with those at x 300 and
        // 420, it lies at 540.
        const ui::Point at = i < 3 ? points[i] : ui::Point{2 * points[2].x - points[1].x, points[2].y};
        if (b)
            b->setGeometry(at.x, at.y, size.width(), size.height());
    }
}

void C7CardTableDlg::PlaceActionButtonsInRow(int32_t count)
{
    CQZNotifyButton* first = Actions().Button(0);
    if (!first)
        return;
    const QSize size = first->size();
    const ui::Point start = tablelayout::kActionButtons[0];
    // The buttons stand edge to edge from the first point, one button width apart, which makes
    // room for four.
    for (int32_t i = 0; i < count && i < 4; ++i)
        if (CQZNotifyButton* b = Actions().Button(i))
            b->setGeometry(start.x + i * size.width(), start.y, size.width(), size.height());
}

void C7CardTableDlg::SetHotkeyCaptions(const CQZMessage& query, bool hotkeys, betting::QueryPlan& plan,
                                       betting::KeyRecord& keys)
{
    static const char* const kKeys[kActionCount] = {"a", "b", "c", "d"};
    // The counts start again with each query, or its first bet would be taken for a second one and
    // get F5.
    m_captions.Reset();
    for (int32_t i = 0; i < kActionCount; ++i) {
        TString raw;
        // A button that is not shown or has no caption is passed over before the counts, so a
        // hidden raise does not push a visible one to F5.
        if (!plan.shown[size_t(i)] || !query.Get(kKeys[i], raw))
            continue;
        const std::string caption = SetActionCaptions(i, raw);
        // The plan gets the text with the key only while hotkeys are on; the keys are recorded in
        // both cases.
        plan.captions[size_t(i)] = hotkeys ? TString(caption) : raw;
    }
    keys.recorded = true;
    // Keys run from 1 to 5 and their slots from 0 to 4, so F3 goes into slot 2; a key without a
    // button gives -1.
    for (int32_t key = 1; key <= stud::kFunctionKeys; ++key)
        keys.keyButton[size_t(key - 1)] = m_captions.ButtonOfKey(key);
}

void C7CardTableDlg::SetHotkeyCaptions()
{
    m_captions.Reset();
    // Goes from button 0 up, as the other overload does, so that the same captions get the same
    // keys.
    for (int32_t i = 0; i < kActionCount; ++i)
        SetActionCaptions(i);
}

std::string C7CardTableDlg::SetActionCaptions(int32_t button, const TString& caption)
{
    // An empty caption leaves the button's text alone and uses up no key.
    if (caption.empty())
        return {};
    const std::string text = m_captions.Caption(button, ToStd(caption));
    if (CQZNotifyButton* b = Actions().Button(button))
        b->SetText(text);
    return text;
}

void C7CardTableDlg::SetActionCaptions(int32_t button)
{
    const CQZNotifyButton* b = Actions().Button(button);
    // A hidden button takes no part, so its old caption cannot use up a key.
    if (!b || b->isHidden())
        return;
    // The caption as the query gave it: the button's text may already carry its key.
    SetActionCaptions(button, Actions().Query().Caption(button + 1));
}

void C7CardTableDlg::PlaceActionButtons(bool bounded)
{
    if (bounded) {
        PlaceActionButtons(3, true);
        return;
    }
    int32_t count = 0;
    for (int32_t i = 0; i < kActionCount; ++i)
        if (const CQZNotifyButton* b = Actions().Button(i); b && !b->isHidden())
            count = i + 1;
    // Four buttons do not fit the table's three points.
    if (count > 3)
        PlaceActionButtonsInRow(count);
    else
        PlaceActionButtons(count, false);
}
