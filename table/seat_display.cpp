#include "table/seat_display.h"

#include <QFontMetrics>
#include <functional>

#include "gfx/call_event.h"
#include "gfx/canvas.h"
#include "gfx/event_kinds.h"
#include "gfx/image_set.h"
#include "gfx/layer_stack.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "gfx/smaller_font.h"
#include "gfx/static_label.h"
#include "gfx/tooltip.h"
#include "platform/ui/window.h"
#include "shell/community_tools.h"
#include "shared/table_settings.h"
#include "table/board_display.h"
#include "table/model/hand_state.h"
#include "table/model/seat_animation_plan.h"
#include "table/model/seat_layouts.h"
#include "table/model/seat_model.h"
#include "table/model/tip_place.h"
#include "table/model/turn_pictures.h"
#include "table/scene_flights.h"
#include "table/table_controls.h"
#include "shell/table_host.h"
#include "table/table_pictures.h"
#include "table/table_timers.h"

namespace {

constexpr ui::ColorRef kAllInColor = ui::Rgb(255, 255, 0);
constexpr int kSeatRowFont = 11;
constexpr int32_t kMostSmaller = 3;

// A seat row's text is one line, drawn from the font's glyph table where the font has every
// glyph of it: measured the same way, else by the text layout.
int32_t DrawnWidth(const ui::Font& font, std::string_view text)
{
    if (const ui::GlyphTable* table = font.Glyphs()) {
        float advance = 0;
        bool simple = true;
        for (const char c : text) {
            const auto b = (unsigned char)c;
            simple = simple && b >= 0x20 && table->glyph[b] != 0;
            advance += table->advance[b];
        }
        if (simple)
            return int32_t(advance + 0.5f);
    }
    return QFontMetrics(font.QtFont()).horizontalAdvance(QString::fromLatin1(text.data(), int(text.size())));
}

// The seat rows' font k pixels smaller, made once: a row whose text changes every hand would
// make a font each time.
const ui::Font* SmallerSeatFont(const ui::Font& base, int32_t k)
{
    // Kept until exit, as the shared fonts are.
    static auto* fonts = new std::array<std::unique_ptr<ui::Font>, kMostSmaller>();
    std::unique_ptr<ui::Font>& font = (*fonts)[size_t(k - 1)];
    if (!font) {
        const auto spec = SmallerFont(base.Spec(), k);
        if (!spec)
            return nullptr;
        font = std::make_unique<ui::Font>(*spec);
    }
    return font.get();
}

// The table's font for a seat row, or one up to three pixels smaller while the text is wider
// than the row (a plate holds a short name; "(disconnected)" needs less).
void FitSeatRow(GfxLabel* row)
{
    const ui::Font* base = SharedFonts::Get(kSeatRowFont);
    if (!row || !base)
        return;
    const int32_t width = row->Rect().Width();
    const std::string_view text(row->Text().c_str(), row->Text().length());
    const ui::Font* font = base;
    for (int32_t k = 1; k <= kMostSmaller && DrawnWidth(*font, text) > width; ++k) {
        const ui::Font* smaller = SmallerSeatFont(*base, k);
        if (!smaller)
            break;
        font = smaller;
    }
    if (row->Font() != font)
        row->SetFont(font);
}

// The seat's picture shows the image and its second picture hides.
void ShowSeatPicture(ZevozOeat* record, GfxImageId image, GfxImageSet* images)
{
    if (!record || !record->seatPicture)
        return;
    record->seatPicture->SetLayerImage(images, image, 0, 0, 0);
    // The plate's corners are the key colour; the avatar the seat showed before drew opaque.
    record->seatPicture->SetTransparent(true);
    record->seatPicture->SetVisible(true);
    record->seatPicture->Redraw();
    if (record->secondPicture) {
        record->secondPicture->SetVisible(false);
        record->secondPicture->Redraw();
    }
}

} // namespace

SeatDisplay::SeatDisplay(SeatWindow& table, TableHost& host, GfxImageSet* images)
    : m_table(table), m_host(host), m_images(images)
{}

SeatDisplay::~SeatDisplay() = default;

CTable* SeatDisplay::Seats() const
{
    return m_table.Seats();
}

GfxCanvas* SeatDisplay::Scene() const
{
    return m_table.Scene();
}

void SeatDisplay::ShowSeatPlayer(int32_t seat)
{
    ZevozOeat* record = Seats()->Seat(seat);
    if (!record)
        return;
    const ui::ColorRef color = SkinColors::Get(kSkinTblPlayerInfo);
    // Drawn under an action caption still up, the rows would show through it: they come back
    // with the caption's end.
    const bool captionUp = record->statusLabel && record->statusLabel->IsVisible();
    if (record->nameRow) {
        record->nameRow->SetText(record->name);
        record->nameRow->SetColor(color);
        record->nameRow->SetVisible(!captionUp);
        record->nameRow->Invalidate();
    }
    if (record->chipsRow) {
        record->chipsRow->SetText(record->sittingOut ? TString("(sitting out)") : record->chipsText);
        record->chipsRow->SetColor(color);
        record->chipsRow->SetVisible(!captionUp);
        record->chipsRow->Invalidate();
    }
    FitSeatRows(seat);
    if (m_table.Pictures())
        m_table.Pictures()->HideBetLabel(seat);
    // An empty or held seat's picture is its offer or its reserved picture, not the player's.
    if (record->seatPicture && record->occupant >= 0) {
        record->seatPicture->SetVisible(m_table.Timers().Option(TableTimers::kShowAvatars));
        record->seatPicture->Redraw();
    }
    ShowSeatNote(seat);
}

void SeatDisplay::ClearSeat(int32_t seat)
{
    ZevozOeat* record = Seats()->Seat(seat);
    if (!record)
        return;
    if (record->noteIcon && record->noteIcon->IsVisible()) {
        record->noteIcon->SetVisible(false);
        record->noteIcon->Redraw();
    }
    record->noteText = TString();
    for (GfxLabel* label : {record->nameRow, record->chipsRow, record->statusLabel}) {
        if (!label)
            continue;
        label->SetText(TString());
        label->SetVisible(false);
        label->Invalidate();
    }
    // The bet label is deliberately left as it is: it stands beside the seat's chips, not under its
    // cards, and hidden it left the own blind's chips without their amount at the deal. It goes
    // with the chips (ClearSeatBet, a new hand, the collection into the pots).
    if (record->seatPicture) {
        record->seatPicture->SetVisible(false);
        record->seatPicture->Redraw();
    }
}

void SeatDisplay::GiveWayToCards(int32_t seat)
{
    if (m_policy.cards != CardPolicy::Cards::kApart)
        ClearSeat(seat);
}

void SeatDisplay::ClearSeatBet(int32_t seat)
{
    if (!Seats()->Seat(seat))
        return;
    if (m_table.Hand())
        m_table.Hand()->SetSeatBet(seat, 0);
    if (m_table.Pictures())
        m_table.Pictures()->DrawSeatBet(seat, 0, m_table.Hand() ? m_table.Hand()->BetUnit() : 0);
}

void SeatDisplay::ShowSeatStatus(int32_t seat)
{
    ZevozOeat* record = Seats()->Seat(seat);
    if (!record || record->occupant < 0)
        return;
    TString caption = record->chipsText;
    // The chips row is the seat's caption as well: it takes the caption's colours, the skin's
    // and yellow for an all-in, rather than a fixed colour of its own.
    ui::ColorRef color = SkinColors::Get(kSkinTblPlayerInfo);
    if (!record->connected)
        caption = "(disconnected)";
    else if (record->sittingOut)
        caption = "(sitting out)";
    else if (record->otherFlag)
        caption = "(away from table)";
    else if (record->chipsText == handstate::kAllInText ||
             (record->chipsText == "0" && record->cards[0] >= 0 && record->cards[0] <= handstate::kCardBack)) {
        caption = handstate::kAllInText;
        color = kAllInColor;
    }
    // Face-up cards lie over the seat's plate (unless the game lays them elsewhere), or an action
    // caption is still up on it: its rows take the new texts but stay hidden until these go.
    const bool shown = CaptionAllowed(seat) && !(record->statusLabel && record->statusLabel->IsVisible());
    if (record->nameRow) {
        record->nameRow->SetText(record->name);
        if (shown)
            record->nameRow->SetVisible(true);
        record->nameRow->Invalidate();
    }
    if (record->chipsRow) {
        record->chipsRow->SetText(caption);
        record->chipsRow->SetColor(color);
        if (shown)
            record->chipsRow->SetVisible(true);
        record->chipsRow->Invalidate();
    }
    FitSeatRows(seat);
    if (!PlateHidden(seat) && record->seatPicture && m_table.Timers().Option(TableTimers::kShowAvatars) &&
        !record->seatPicture->IsVisible()) {
        record->seatPicture->SetVisible(true);
        record->seatPicture->Redraw();
    }
    ShowSeatNote(seat);
}

void SeatDisplay::DispatchByState(int32_t seat)
{
    const ZevozOeat* record = Seats()->Seat(seat);
    if (!record || record->occupant != kEmptySeat)
        return;
    if (m_table.OffersFreeSeats())
        ShowSeatImage(seat);
    else
        HideSeatImage(seat);
}

void SeatDisplay::EmptySeat(int32_t seat, int32_t reserved)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record)
        return;
    record->name.Clear();
    record->location.Clear();
    record->playerId.Clear();
    record->betText.Clear();
    record->chipsText.Clear();
    record->occupant = reserved > 0 ? kHeldSeat : kEmptySeat;
    for (GfxLabel* row : {record->nameRow, record->chipsRow})
        if (row)
            row->SetText(TString());
    // The player's note marker and tips go with him, whoever the seat is held for.
    const TString note = record->noteText;
    ShowSeatNote(seat);
    if (m_noteTip && !note.empty() && m_noteTip->Text() == ToStd(note))
        m_noteTip->Hide();
    if (seat == m_tipSeat) {
        HideSeatTip();
        m_tipSeat = -1;
    }
    if (reserved <= 0) {
        DispatchByState(seat);
        return;
    }
    ShowSeatPicture(record, seatanim::kReservedSeatImage, m_images);
}

void SeatDisplay::ShowSeatImage(int32_t seat)
{
    ShowSeatPicture(Seats() ? Seats()->Seat(seat) : nullptr, seatanim::kActiveSeatImage, m_images);
}

void SeatDisplay::HideSeatImage(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !record->seatPicture)
        return;
    record->seatPicture->SetLayerImage(m_images, kNoImage, 0, 0, 0);
    record->seatPicture->Redraw();
}

void SeatDisplay::SetSeatsPicture(int32_t dealerSeat)
{
    if (!Seats())
        return;
    const bool avatars = m_table.Timers().Option(TableTimers::kShowAvatars);
    for (int32_t seat = 0; seat < Seats()->SeatCount(); ++seat) {
        ZevozOeat& record = *Seats()->Seat(seat);
        if (record.occupant == kEmptySeat) {
            DispatchByState(seat);
            continue;
        }
        // A held seat keeps its reserved picture.
        if (record.occupant < 0 || !record.seatPicture)
            continue;
        const bool shown = avatars && Seats()->HasNoKnownCards(seat);
        if (record.seatPicture->IsVisible() != shown) {
            record.seatPicture->SetVisible(shown);
            record.seatPicture->Redraw();
        }
    }
    DrawSeatChips(dealerSeat);
}

void SeatDisplay::ShowSeatAction(int32_t seat, const TString& caption)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record)
        return;
    const seatanim::CaptionEffects effects = seatanim::SeatCaptionEffects(caption, seat, m_table.OwnSeat(), *record);
    if (effects.checkSound && m_soundOn)
        m_host.PlayGameSound("sounds\\check.wav", false);
    if (!CaptionAllowed(seat))
        return;
    if (effects.raisedThisRound)
        m_raisedThisRound = true;
    if (effects.allIn) {
        record->chipsText = "* All In *";
        if (record->chipsRow) {
            record->chipsRow->SetText(record->chipsText);
            record->chipsRow->SetColor(kAllInColor);
            record->chipsRow->Invalidate();
        }
    }
    if (!record->statusLabel || !Scene())
        return;
    record->statusLabel->SetText(caption);
    FitSeatRows(seat);
    record->statusLabel->SetVisible(true);
    record->statusLabel->Invalidate();
    for (GfxLabel* row : {record->nameRow, record->chipsRow}) {
        if (row) {
            row->SetVisible(false);
            row->Invalidate();
        }
    }
    // Each caption restores the seat by itself, so a second caption never strands the first.
    // The rows come back only while no face-up cards lie over them: a hand shown within the
    // caption's time keeps the seat's name and chips off its cards.
    auto* restore = new CallEvent(Scene(), [this, seat] {
        ZevozOeat* shown = Seats() ? Seats()->Seat(seat) : nullptr;
        if (!shown)
            return;
        if (shown->statusLabel) {
            shown->statusLabel->SetVisible(false);
            shown->statusLabel->Invalidate();
        }
        const bool rows = CaptionAllowed(seat);
        for (GfxLabel* row : {shown->nameRow, shown->chipsRow})
            if (row) {
                row->SetVisible(rows);
                row->Invalidate();
            }
    });
    Scene()->Events().Add(new CQZTimeEvent(Scene(), restore, seatanim::kCaptionMs));
}

bool SeatDisplay::CaptionAllowed(int32_t seat) const
{
    switch (m_policy.cards) {
    case CardPolicy::Cards::kBesidePlate:
    case CardPolicy::Cards::kApart: return Seats() && Seats()->Seat(seat);
    case CardPolicy::Cards::kOwnApart:
        if (seat >= 0 && seat == m_table.OwnSeat())
            return true;
        break;
    case CardPolicy::Cards::kOverPlate: break;
    }
    return !Seats() || Seats()->HasNoKnownCards(seat);
}

bool SeatDisplay::PlateHidden(int32_t seat) const
{
    if (m_policy.cards == CardPolicy::Cards::kApart)
        return !Seats() || !Seats()->Seat(seat);
    if (m_policy.cards != CardPolicy::Cards::kBesidePlate)
        return !CaptionAllowed(seat);
    return !Seats() || !Seats()->Seat(seat) || !Seats()->HasNoKnownCards(seat) ||
           (m_policy.cardsShownAt && m_policy.cardsShownAt(seat));
}

seats::Point SeatDisplay::NoteIconPoint(int32_t seat) const
{
    const ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record)
        return {};
    if (m_policy.notePoint)
        return m_policy.notePoint(seat);
    return seats::NoteIconPoint(record->geometry, record->place);
}

void SeatDisplay::ShowSeatNote(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !record->noteIcon)
        return;
    PlayerNoteRecord note;
    const bool shown = record->occupant >= 0 && !record->name.empty() &&
                       m_host.Notes().GetPlayerNote(m_host.ScreenName(), record->name, note);
    record->noteText = shown ? TString(note.text) : TString();
    const seats::Point at = NoteIconPoint(seat);
    GfxLayerStack& icon = *record->noteIcon;
    icon.MoveTo(ui::Point{at.x, at.y});
    if (icon.IsVisible() == shown)
        return;
    icon.SetVisible(shown);
    icon.Redraw();
}

void SeatDisplay::FitSeatRows(int32_t seat)
{
    if (ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr) {
        FitSeatRow(record->nameRow);
        FitSeatRow(record->chipsRow);
        FitSeatRow(record->statusLabel);
    }
}

void SeatDisplay::LayoutSeatLabels(bool avatars)
{
    if (!Seats())
        return;
    for (int32_t i = 0; i < Seats()->SeatCount(); ++i) {
        ZevozOeat& seat = *Seats()->Seat(i);
        GfxLabel* rows[2] = {seat.nameRow, seat.chipsRow};
        // One line each, the font made smaller to fit: a wrapped caption would not fit the plate.
        for (GfxLabel* row : {seat.nameRow, seat.chipsRow, seat.statusLabel})
            if (row)
                row->SetWordBreak(false);
        // On the seat's plate, beside its portrait; without avatars where the plate would be,
        // clear of the hand laid beside it.
        const seats::Box box = seats::RowsBox(seat.geometry, avatars);
        const int32_t rowHeight = (box.bottom - box.top) / 2;
        for (int r = 0; r < 2; ++r) {
            if (!rows[r])
                continue;
            rows[r]->SetRect(ui::Rect{box.left, box.top + rowHeight * r, box.right, box.top + rowHeight * (r + 1)});
            rows[r]->SetAlignment(GfxLabel::kCenter, GfxLabel::kTop);
            rows[r]->Invalidate();
        }
        if (seat.statusLabel)
            seat.statusLabel->SetRect(ui::Rect{box.left, box.top + rowHeight / 2, box.right, box.bottom});
        FitSeatRows(i);
        // A player's plate is his avatar: it goes or comes with the option at once. An empty or
        // held seat's picture is its offer or reserved picture and stays.
        if (seat.seatPicture && seat.occupant >= 0) {
            const bool shown = avatars && !PlateHidden(i);
            if (seat.seatPicture->IsVisible() != shown) {
                seat.seatPicture->SetVisible(shown);
                seat.seatPicture->Redraw();
            }
        }
    }
}

// The tips over a table's seats: the player line of the seat under the pointer, and a
// seat's note while the pointer rests on its marker.
void SeatDisplay::ShowNoteTip(ui::Point at)
{
    const ZevozOeat* over = nullptr;
    for (int32_t seat = 0; Seats() && seat < Seats()->SeatCount() && !over; ++seat) {
        const ZevozOeat* s = Seats()->Seat(seat);
        if (s->noteIcon && s->noteIcon->IsVisible() && !s->noteText.empty() && s->noteIcon->LayerRect(0).Contains(at))
            over = s;
    }
    if (!over) {
        if (m_noteTip)
            m_noteTip->Hide();
        return;
    }
    if (!m_noteTip) {
        m_noteTip = std::make_unique<CToolTip2>();
        m_noteTip->Create(&m_table.TopWindow(), 0, 0);
    }
    if (m_noteTip->Text() != ToStd(over->noteText)) {
        m_noteTip->Hide();
        m_noteTip->SetText(ToStd(over->noteText));
    }
    m_noteTip->ShowAt(ui::Point{at.x + 12, at.y + 16});
}

void SeatDisplay::TrackSeatTip(ui::Point at)
{
    m_tipAt = at;
    const bool input = Seats() && m_table.Hand() && m_table.Hand()->SeatInput();
    const int32_t seat = input ? Seats()->HitTestSeat(at.x, at.y) : -1;
    const ZevozOeat* s = Seats() ? Seats()->Seat(seat) : nullptr;
    const int32_t over = s && s->occupant >= 0 ? seat : -1;
    if (over == m_tipSeat)
        return;
    HideSeatTip();
    m_tipSeat = over;
    if (over >= 0)
        m_table.TopWindow().SetTimer(TableTimers::kSeatTip, TableTimers::kSeatTipMs);
}

void SeatDisplay::ShowSeatTip()
{
    m_table.TopWindow().KillTimer(TableTimers::kSeatTip);
    const ZevozOeat* s = Seats() ? Seats()->Seat(m_tipSeat) : nullptr;
    if (!s || s->occupant < 0)
        return;
    std::string text = ToStd(Seats()->FormatPlayerLine(m_tipSeat));
    if (m_host.GetSettingBool("playermisc") && !s->details.empty())
        text += "\n" + ToStd(s->details);
    if (!m_seatTip) {
        m_seatTip = std::make_unique<CToolTip2>();
        m_seatTip->Create(&m_table.TopWindow(), 2000, 0);
    }
    m_seatTip->Hide();
    m_seatTip->SetText(text);
    const ui::Size size = m_seatTip->SizeFor(true);
    const seats::Point at = seats::PlaceTip(seats::Point{m_tipAt.x, m_tipAt.y}, size.cx, size.cy,
                                            seats::Box{0, 0, m_table.TopWindow().width(), m_table.TopWindow().height()},
                                            OtherSeatsShown(m_tipSeat));
    m_seatTip->ShowAt(ui::Point{at.x, at.y}, true);
    m_table.TopWindow().SetTimer(TableTimers::kSeatTipHide, TableTimers::kTipMs);
}

std::vector<seats::Box> SeatDisplay::OtherSeatsShown(int32_t seat) const
{
    // The window's controls as well: a tip over them hides what the table holds or what the
    // player may want to press.
    std::vector<seats::Box> boxes;
    const auto add = [&](const ui::Rect& r) {
        if (!r.IsEmpty())
            boxes.push_back(seats::Box{r.left, r.top, r.right, r.bottom});
    };
    if (const GfxLayerStack* potBox = m_table.Board().PotBox(); potBox && potBox->IsVisible())
        add(potBox->LayerRect(0));
    for (const CQZNotifyButton* button : m_table.WindowControls().skinButtons)
        if (button && button->isVisible())
            add(ui::Rect{button->x(), button->y(), button->x() + button->width(), button->y() + button->height()});
    for (int32_t other = 0; Seats() && other < Seats()->SeatCount(); ++other) {
        const ZevozOeat* s = Seats()->Seat(other);
        if (other == seat || !s || s->occupant < 0)
            continue;
        if (s->seatPicture && s->seatPicture->IsVisible())
            add(s->seatPicture->LayerRect(0));
        for (const GfxLabel* label : {s->nameRow, s->chipsRow, s->statusLabel})
            if (label && label->IsVisible() && !label->Text().empty())
                add(label->Rect());
    }
    return boxes;
}

void SeatDisplay::HideSeatTip()
{
    m_table.TopWindow().KillTimer(TableTimers::kSeatTip);
    m_table.TopWindow().KillTimer(TableTimers::kSeatTipHide);
    if (m_seatTip)
        m_seatTip->Hide();
}

// The dealer's marker and the turn on a table's scene: the marker's sprite at each seat and
// its way round the table, the glow around the plate at a seat's turn and the blink around
// its cards.
namespace {

// Under the board cards, over the chairs.
constexpr int kMarkerGroup = 5;
// The turn indicator's pictures by tick, drawn around the seat's plate.
constexpr GfxImageId kTurnImages[4] = {0xA0004, 0xA0003, 0xA0002, 0xA0003};
constexpr int kTurnTicks[4] = {0, 5, 10, 15};
constexpr int kTurnLoopLast = 18;
constexpr int32_t kTurnInset = 4;

} // namespace

GfxLayerStack* SeatDisplay::MarkerSprite(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene() || seat >= seats::kPlaceCount)
        return nullptr;
    GfxLayerStack*& sprite = m_markerSprites[size_t(seat)];
    if (!sprite) {
        const seats::Point at = record->geometry.markerPoint;
        sprite = Scene()->AllocLayerStack(at.x, at.y, kMarkerGroup, false);
        if (sprite)
            sprite->SetVisible(false);
    }
    return sprite;
}

void SeatDisplay::SetSeatMarker(int32_t seat)
{
    if (!Seats())
        return;
    for (int32_t i = 0; i < Seats()->SeatCount(); ++i) {
        const bool here = i == seat;
        Seats()->Seat(i)->markerImage = here ? seatanim::kMarkerImage : seatanim::kNoImage;
        GfxLayerStack* sprite = here ? MarkerSprite(i) : m_markerSprites[size_t(i)];
        if (!sprite)
            continue;
        sprite->SetLayerImage(m_images, here ? seatanim::kMarkerImage : kNoImage, 0, 0, 0);
        sprite->SetVisible(here);
        sprite->Redraw();
    }
}

void SeatDisplay::DrawSeatChips(int32_t dealerSeat)
{
    if (Seats() && Seats()->Seat(dealerSeat))
        SetSeatMarker(dealerSeat);
}

void SeatDisplay::AnimateMarkerMove(int32_t from, int32_t to)
{
    if (!Seats() || !Scene())
        return;
    const std::vector<seatanim::MarkerStep> path = seatanim::MarkerPath(from, to, Seats()->SeatCount());
    if (path.empty())
        return;
    // A marker shown anywhere but where it leaves from goes at once.
    for (int32_t seat = 0; seat < Seats()->SeatCount(); ++seat) {
        GfxLayerStack* sprite = seat == from ? nullptr : m_markerSprites[size_t(seat)];
        if (sprite && sprite->IsVisible()) {
            sprite->SetVisible(false);
            sprite->Redraw();
        }
        Seats()->Seat(seat)->markerImage = seat == to ? seatanim::kMarkerImage : seatanim::kNoImage;
    }
    auto* travel = new LandingSequence(Scene());
    for (const seatanim::MarkerStep& step : path) {
        GfxLayerStack* sprite = MarkerSprite(step.seat);
        switch (step.kind) {
        case seatanim::MarkerStep::kHide:
            if (sprite)
                travel->AddLanding(sprite, kNoImage);
            break;
        case seatanim::MarkerStep::kMove:
            travel->Add(FlightOf(Scene(), seatanim::kMarkerImage, Seats()->Seat(step.seat)->geometry.markerPoint,
                                 Seats()->Seat(step.next)->geometry.markerPoint));
            break;
        case seatanim::MarkerStep::kShow:
            if (sprite)
                travel->AddLanding(sprite, seatanim::kMarkerImage);
            break;
        }
    }
    Scene()->Events().Add(travel);
}

void SeatDisplay::ShowTurn(int32_t seat, bool on)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene())
        return;
    HideSeatTurns();
    if (!on)
        return;
    const turns::TurnPictures show =
        turns::TableTurn(seat == m_table.OwnSeat(), m_table.IsReplay(), m_table.HasOwnCards());
    if (show.popUp)
        m_table.PopUpToFront(true);
    if (show.glow)
        ShowSeatTurnGlow(seat);
    if (show.ring)
        ShowSeatTurnImage(seat);
}

void SeatDisplay::HideSeatTurns()
{
    m_turnBlink.Cancel();
    m_turnGlow.Cancel();
    for (int32_t seat = 0; Seats() && seat < Seats()->SeatCount(); ++seat) {
        ZevozOeat& record = *Seats()->Seat(seat);
        for (GfxLayerStack* image : record.turnImage)
            if (image) {
                image->Clear();
                image->SetVisible(false);
                image->Redraw();
            }
    }
}

void SeatDisplay::ShowSeatTurnGlow(int32_t seat, bool loop)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene())
        return;
    GfxLayerStack*& glow = record->turnImage[0];
    if (!glow) {
        // Behind the seat's plate, so that the plate sits inside the glow.
        const seats::Point at = record->geometry.seatPicture;
        glow = Scene()->AllocLayerStack(at.x - kTurnInset, at.y - kTurnInset, 13, false);
    }
    if (!glow)
        return;
    auto* frames = new CQZEvtAnimate(Scene(), glow, m_images, 0, loop);
    for (int k = 0; k < 4; ++k)
        frames->SetFrame(kTurnTicks[k], kTurnImages[k]);
    // A looping glow holds its last picture to the cycle's end, 19 frames in all.
    if (loop)
        frames->SetFrame(kTurnLoopLast, kTurnImages[3]);
    glow->SetLayerImage(m_images, kTurnImages[0], 0, 0, 0);
    glow->SetVisible(true);
    glow->Redraw();
    m_turnGlow = Scene()->Events().Add(frames);
}

void SeatDisplay::ShowSeatTurnImage(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (m_turnImage == kNoImage || !record)
        return;
    GfxLayerStack*& ring = record->turnImage[1];
    if (!ring) {
        // Around the seat's hand beside its plate, three pixels past it on every side.
        GfxFrameRect f{0, 0, 6, 6};
        if (m_images)
            m_images->GetFrameRect(m_turnImage, f);
        const seats::Point at = Seats()->HandPoint(seat, f.width - 6, f.height - 6);
        ring = Scene()->AllocLayerStack(at.x - 3, at.y - 3, 2, false);
    }
    if (!ring)
        return;
    // One blink as the turn comes.
    auto* blink = new CQZEvtAnimate(Scene(), ring, m_images, 0, false);
    blink->SetFrame(0, m_turnImage);
    blink->SetFrame(10, kNoImage);
    ring->SetLayerImage(m_images, m_turnImage, 0, 0, 0);
    ring->SetVisible(true);
    ring->Redraw();
    m_turnBlink = Scene()->Events().Add(blink);
}
