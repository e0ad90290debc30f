// The hand's course at the table: the table state, the seats' states and actions, the turn,
// the pots' captions, the status line and the seat displays. Each handler applies its message
// to the hand's state first and draws from what the state then holds.
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "framework/amount.h"
#include "framework/number_text.h"
#include "gfx/card_faces.h"
#include "gfx/event_kinds.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "gfx/smaller_font.h"
#include "gfx/static_label.h"
#include "platform/sys/clock.h"
#include "shell/community_tools.h"
#include "table/dialog_table.h"
#include "table/model/table_texts.h"
#include "table/model/bet_rules.h"
#include "table/model/seat_animation_plan.h"
#include "table/model/table_route_rule.h"
#include "table/model/turn_pictures.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_layout.h"

using namespace tablelayout;

namespace {

constexpr ui::ColorRef kAllInColor = ui::Rgb(255, 255, 0);
constexpr GfxImageId kChipBlinkOn = 0x70015;
constexpr GfxImageId kChipBlinkOff = 0x70016;
constexpr uint32_t kChipBlinkMs = 250;
constexpr uint32_t kChipBlinkFor = 5000;
// The turn indicator's pictures by tick, drawn around the seat's plate.
constexpr GfxImageId kTurnImages[4] = {0xA0004, 0xA0003, 0xA0002, 0xA0003};
constexpr int kTurnTicks[4] = {0, 5, 10, 15};
constexpr int kTurnLoopLast = 18;
constexpr int32_t kTurnInset = 4;
constexpr size_t kChipButton = 6;
constexpr size_t kOwnChipButton = 7;

bool ContainsNoCase(const TString& text, const char* what)
{
    std::string lower = ToStd(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(what) != std::string::npos;
}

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

} // namespace

void CDialogTable::FitSeatRows(int32_t seat)
{
    if (ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr) {
        FitSeatRow(record->nameRow);
        FitSeatRow(record->chipsRow);
        FitSeatRow(record->statusLabel);
    }
}

void CDialogTable::SetStatusText(const TString& text)
{
    if (tableroute::IsTourney(m_settings.tableType) && ContainsNoCase(text, "tournament begins") &&
        m_host.GetSettingBool("TournyStartSound") && !m_tourneySoundPlayed) {
        m_tourneySoundPlayed = true;
        m_host.PlayGameSound("sounds\\TourneyStarting.wav", false);
    }
    SetStatusLine(text);
}

bool CDialogTable::ClearExpiredStatus()
{
    if (!m_hand || !m_hand->StatusExpired(platform::MonotonicMs()))
        return false;
    SetStatusLine(TString());
    return true;
}

void CDialogTable::CountStat(GameStat stat)
{
    // Under the table's class code, as the player's own actions are counted.
    if (!m_replay)
        m_host.Tools().CountGameStat(
            stat, ToStd(TableClassCode(m_settings.tableType, m_settings.gameCode, m_settings.seats, m_settings.name)));
}

// ---- Type 0, 5, 48, 52, 88, 157 ----

void CDialogTable::OnNewHand(CQZMessage& message)
{
    if (!m_hand)
        return;
    m_hand->NewHand(message);
    SetHandId(m_hand->HandId());
    if (m_scene)
        m_scene->FinishEvents();
    if (m_potLabels[1])
        m_potLabels[1]->SetText(TString());
    SetStatusLine(TString());
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
        if (m_seats->Seat(seat)->occupant >= 0)
            ShowSeatStatus(seat);
}

void CDialogTable::OnTurn(CQZMessage& message)
{
    if (!m_hand)
        return;
    const handstate::SeatValue turn = m_hand->ReadTurn(message);
    if (turn.seat >= 0)
        ShowTurn(turn.seat, turn.on);
}

void CDialogTable::OnTourneyStart(CQZMessage& message)
{
    TString text;
    if (m_hand && m_hand->SetStatus(message, "M", "T", platform::MonotonicMs(), text))
        SetStatusText(text);
}

void CDialogTable::OnTableInfoChanged(CQZMessage& message)
{
    TString stakes;
    if (message.Get("S", stakes))
        m_settings.stakes = stakes;
    SetTitle(MakeTitle(m_settings));
    if (m_panel)
        m_panel->SetPaneTitle(m_chatName, TString(MakeTitle(m_settings)));
}

void CDialogTable::ShowHandSummary(CQZMessage& message)
{
    TString hand;
    if (!message.Get("H", hand))
        return;
    m_host.Tools().ShowHandSummary(hand, this);
}

void CDialogTable::OnWaitingListUpdate(CQZMessage&)
{
    ShowWaitingListButton();
    ShowAllInsLine(false);
    if (m_seats)
        for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
            DispatchByState(seat);
}

// ---- Type 7 ----

void CDialogTable::StartChipBlink(bool on)
{
    CQZNotifyButton* chips = SkinButton(kChipButton);
    CQZNotifyButton* waiting = ActionButton(0);
    if (on) {
        if (waiting)
            waiting->Show(false);
        const bool wasShown = chips && chips->IsShown();
        SetChipButtons(true);
        if (chips && !wasShown) {
            chips->SetFramePair(0, kChipBlinkOn, kChipBlinkOff);
            chips->SetFramePair(1, kChipBlinkOff, kChipBlinkOff);
            chips->SetBlinkDuration(kChipBlinkFor);
            chips->StartBlink(kChipBlinkMs);
        }
        return;
    }
    if (waiting)
        ShowWaitingListButton();
    SetChipButtons(false);
    if (chips)
        chips->StopBlink();
}

void CDialogTable::SetPotsFromState(const std::vector<int32_t>& pots)
{
    if (!m_hand)
        return;
    for (int32_t pot : pots) {
        const PotEntry* entry = m_seats->Pot(pot);
        if (pot == 0 && m_potLabels[1] && entry)
            m_potLabels[1]->SetText(entry->amountText);
        if (m_pictures)
            m_pictures->DrawPotChips(pot, m_hand->PotAmount(pot));
    }
    m_seats->BuildPotText();
    if (m_pictures) {
        int32_t pot = 0;
        for (int32_t i = 0; i < m_seats->SeatCount(); ++i)
            pot += m_hand->PotAmount(i);
        m_pictures->SetPotShare(0, pot);
        m_pictures->UpdateTotalPot();
    }
}

void CDialogTable::OnZevozOtate(CQZMessage& message)
{
    if (!m_hand)
        return;
    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot)
        SetCardPicture(slot, kNoCard);
    if (m_scene)
        m_scene->FinishEvents();
    const handstate::TableStateResult result = m_hand->ApplyTableState(message, platform::MonotonicMs());
    if (result.chipButtonsGiven)
        StartChipBlink(result.chipButtonsOn);
    SetHandId(m_hand->HandId());
    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot)
        SetCardPicture(slot, m_hand->Board()[size_t(slot)]);
    m_tourneyLocked = m_hand->TourneyLocked();
    SetPotsFromState(result.potsGiven);
    if (result.dealerGiven)
        SetSeatMarker(m_hand->Dealer());
    m_rakeText = m_hand->RakeText();
    if (result.statusGiven)
        SetStatusText(result.statusText);

    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat) {
        ZevozOeat& record = *m_seats->Seat(seat);
        if (record.occupant == kHeldSeat) {
            EmptySeat(seat, true);
            ClearSeatBet(seat);
            continue;
        }
        if (record.occupant == kEmptySeat) {
            if (seat == m_ownSeat)
                LeaveOwnSeat();
            ClearSeat(seat);
            DispatchByState(seat);
            ClearSeatBet(seat);
            continue;
        }
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "U%dC", seat);
        LoadSeatCards(message, TString(prefix), seat);
        if (m_pictures)
            m_pictures->SetSeatAvatar(seat, record.occupant, SeatPlateHidden(seat));
        ShowSeatStatus(seat);
        if (m_pictures)
            m_pictures->DrawSeatBet(seat, m_hand->SeatBet(seat), m_hand->BetUnit());
    }

    HideSeatTurns();
    if (result.turnSeat >= 0)
        ShowTurn(result.turnSeat, true);
    if (IsSeated())
        HideActionButtons();
    ApplyDisplayOptions();
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
        if (m_seats->Seat(seat)->occupant >= 0)
            ShowSeatStatus(seat);
    if (m_pictures)
        m_pictures->UpdateTotalPot();
    ShowOwnPlayer();
}

// The four display settings, read afresh and applied to what the table shows now.
void CDialogTable::ApplyDisplayOptions()
{
    RefreshOptionCache();
    ApplyAvatarLayout();
    if (m_pictures) {
        TablePictureOptions options;
        options.showTotalPot = m_timers.Option(TableTimers::kShowTotalPot);
        options.showAvatars = m_timers.Option(TableTimers::kShowAvatars);
        options.currency = m_settings.tableType == 1 ? "" : "$";
        m_pictures->SetOptions(options);
    }
    ApplySidePotOption();
    if (!m_timers.Option(TableTimers::kShowBetAmounts) && m_pictures)
        for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
            m_pictures->HideBetLabel(seat);
}

void CDialogTable::ApplySidePotOption()
{
    const bool sidePots = m_timers.Option(TableTimers::kShowSidePots);
    for (GfxLabel* label : {m_potAmounts[1], m_potAmounts[2]}) {
        if (!label)
            continue;
        label->SetVisible(sidePots && !label->Text().empty());
        label->Invalidate();
    }
}

void CDialogTable::ApplyBetAmountOption()
{
    if (m_pictures && m_seats)
        m_pictures->ShowBetLabels(m_timers.Option(TableTimers::kShowBetAmounts), m_seats->SeatCount());
}

TString CDialogTable::BestHandCaption() const
{
    const ui::Size screen = m_host.ScreenSize();
    return m_bestHandText.empty() ? TString() : BestHandText(m_bestHandText, true, screen.cx, screen.cy);
}

void CDialogTable::ApplyCaptionOptions(bool bestHand, bool folded)
{
    CStaticLabel* label = BestHandLabel();
    if (!label)
        return;
    if (bestHand) {
        if (m_host.GetSettingBool("ShowBestHand")) {
            const std::string text = ToStd(BestHandCaption());
            if (!text.empty() && label->LabelText() != text)
                label->SetLabelText(text);
        } else if (!m_foldedThisHand) {
            label->SetLabelText("");
        }
    }
    if (folded) {
        const std::string shown = label->LabelText();
        if (m_host.GetSettingBool("ShowFolded") && IsSeated() && m_foldedThisHand && !m_foldedText.empty())
            label->SetLabelText(ToStd(m_foldedText));
        else if (shown.find("You Folded") != std::string::npos || shown.find("You Mucked") != std::string::npos)
            label->SetLabelText("");
    }
}

// ---- Type 9, 15, 19, 18 ----

void CDialogTable::OnPlayerAction(CQZMessage& message)
{
    if (!m_hand)
        return;
    // The labels are shown once more before a leaving seat is emptied.
    {
        int32_t seat = -1;
        TString value;
        if (message.Get("E", value) && message.Get("X", value)) {
            const handstate::SeatValue leaving = m_hand->ReadSeatValue(message, "X");
            seat = leaving.seat;
            if (seat >= 0)
                ShowSeatPlayer(seat);
        }
    }
    const handstate::PlayerActionResult result = m_hand->ApplyPlayerAction(message);
    if (result.kind == handstate::PlayerActionResult::kNone)
        return;
    const int32_t seat = result.seat;
    ZevozOeat& record = *m_seats->Seat(seat);
    switch (result.kind) {
    case handstate::PlayerActionResult::kLeft:
    case handstate::PlayerActionResult::kHeldOrCleared:
        if (record.occupant == kHeldSeat) {
            EmptySeat(seat, true);
        } else {
            ClearSeat(seat);
            DispatchByState(seat);
        }
        if (result.kind == handstate::PlayerActionResult::kLeft)
            ClearSeatBet(seat);
        if (seat == m_ownSeat && record.occupant == kEmptySeat)
            LeaveOwnSeat();
        return;
    default: break;
    }
    // The plate stays under the seat's face-up cards until they go.
    if (m_pictures && record.occupant >= 0)
        m_pictures->SetSeatAvatar(seat, record.occupant, SeatPlateHidden(seat));
    ShowSeatStatus(seat);
    if (result.betGiven) {
        if (m_pictures)
            m_pictures->DrawSeatBet(seat, result.bet, m_hand->BetUnit());
        if (result.bet > 0)
            m_host.PlayGameSound("sounds\\chip_bet.wav", false);
    }
    if (result.actionGiven)
        ShowSeatAction(seat, result.action);
    if (IsSeated() && seat == m_ownSeat)
        ShowOwnPlayer();
}

void CDialogTable::OnSeatActionLabel(CQZMessage& message)
{
    if (!m_hand)
        return;
    const handstate::SeatValue caption = m_hand->ReadSeatValue(message, "L");
    if (caption.seat >= 0)
        ShowSeatAction(caption.seat, caption.value);
}

void CDialogTable::OnFold(CQZMessage& message)
{
    if (!m_hand)
        return;
    const handstate::SeatValue fold = m_hand->ReadSeatValue(message, "C");
    if (fold.seat < 0)
        return;
    if (fold.seat == m_ownSeat) {
        m_foldedThisHand = true;
        if (IsSeated() && m_stats.OnOwnFoldReported(m_handId))
            CountStat(GameStat::Hand);
        // Folded hands have no label of their own: the text goes to the best-hand label. It is
        // kept, so that "ShowFolded" turned on later brings it back.
        std::string text;
        const ZevozOeat& own = *m_seats->Seat(fold.seat);
        text = "You " + ToStd(fold.value) + "ed :\n\n";
        for (int32_t k = 0; k < kSeatCards; ++k)
            if (IsCard(own.cards[size_t(k)])) {
                text += kCardRanks[own.cards[size_t(k)] % 13];
                text += kCardSuitLetters[own.cards[size_t(k)] / 13];
                text += ' ';
            }
        m_foldedText = TString(text);
        if (m_playerLabels[2])
            m_playerLabels[2]->SetLabelText(m_host.GetSettingBool("ShowFolded") ? text : std::string());
    }
    m_host.PlayGameSound("sounds\\card_fold_muck.wav", false);
    MuckSeatCards(m_hand->Dealer(), fold.seat);
    ShowSeatAction(fold.seat, TString("Fold"));
}

void CDialogTable::ShowBestHand(CQZMessage& message)
{
    TString text;
    m_bestHandRank = message.Get("R", text) ? StrToULong(text.c_str()) : 0;
    TString hand;
    message.Get("H", hand);
    m_bestHandText = hand;
    if (!m_playerLabels[2])
        return;
    const ui::Size screen = m_host.ScreenSize();
    // Without a hand the caption empties rather than show its heading over nothing.
    m_playerLabels[2]->SetLabelText(
        hand.empty() ? std::string()
                     : ToStd(BestHandText(hand, m_host.GetSettingBool("ShowBestHand"), screen.cx, screen.cy)));
}

// ---- Type 41 ----

void CDialogTable::OnPotsUpdate(CQZMessage& message)
{
    if (!m_hand)
        return;
    const int32_t pot = m_hand->UpdatePot(message);
    if (pot < 0)
        return;
    SetPotsFromState({pot});
}

// ---- Seat displays ----

void CDialogTable::ShowSeatPlayer(int32_t seat)
{
    ZevozOeat* record = m_seats->Seat(seat);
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
    if (m_pictures)
        m_pictures->HideBetLabel(seat);
    if (record->seatPicture) {
        record->seatPicture->SetVisible(m_timers.Option(TableTimers::kShowAvatars) && record->occupant >= 0);
        record->seatPicture->Redraw();
    }
    ShowSeatNote(seat);
}

void CDialogTable::ShowSeatNote(int32_t seat)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record || !record->noteIcon)
        return;
    PlayerNoteRecord note;
    const bool shown = record->occupant >= 0 && !record->name.empty() &&
                       m_host.Tools().GetPlayerNote(m_host.ScreenName(), record->name, note);
    record->noteText = shown ? TString(note.text) : TString();
    const seats::Point at = NoteIconPoint(seat);
    GfxLayerStack& icon = *record->noteIcon;
    icon.MoveTo(ui::Point{at.x, at.y});
    if (icon.IsVisible() == shown)
        return;
    icon.SetVisible(shown);
    icon.Redraw();
}

seats::Point CDialogTable::NoteIconPoint(int32_t seat)
{
    const ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    return record ? seats::NoteIconPoint(record->geometry, record->place, m_timers.Option(TableTimers::kShowAvatars))
                  : seats::Point{};
}

void CDialogTable::ApplyAvatarLayout()
{
    if (m_timers.Option(TableTimers::kShowAvatars))
        ShowAvatarLayout();
    else
        HideAvatarLayout();
}

void CDialogTable::ClearSeat(int32_t seat)
{
    ZevozOeat* record = m_seats->Seat(seat);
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

void CDialogTable::ClearSeatBet(int32_t seat)
{
    if (!m_seats->Seat(seat))
        return;
    if (m_hand)
        m_hand->SetSeatBet(seat, 0);
    if (m_pictures)
        m_pictures->DrawSeatBet(seat, 0, m_hand ? m_hand->BetUnit() : 0);
}

void CDialogTable::DispatchByState(int32_t seat)
{
    const ZevozOeat* record = m_seats->Seat(seat);
    if (!record || record->occupant != kEmptySeat)
        return;
    // A free seat offers itself to a player who may sit down here.
    const bool stt = m_settings.tableType == 3;
    const bool offered =
        !IsSeated() && m_settings.tableType != 2 && !(stt && m_tourneyLocked) && !m_replay && MayUseTable();
    if (offered)
        ShowSeatImage(seat);
    else
        HideSeatImage(seat);
}

void CDialogTable::ShowSeatStatus(int32_t seat)
{
    ZevozOeat* record = m_seats->Seat(seat);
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
    const bool shown = SeatCaptionAllowed(seat) && !(record->statusLabel && record->statusLabel->IsVisible());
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
    if (!SeatPlateHidden(seat) && record->seatPicture && m_timers.Option(TableTimers::kShowAvatars) &&
        !record->seatPicture->IsVisible()) {
        record->seatPicture->SetVisible(true);
        record->seatPicture->Redraw();
    }
    ShowSeatNote(seat);
}

void CDialogTable::ShowOwnPlayer()
{
    const ZevozOeat* own = IsSeated() && m_seats ? m_seats->Seat(m_ownSeat) : nullptr;
    const bool shown = own != nullptr;
    if (m_playerLabels[0] && m_playerLabels[0]->LabelText() != (shown ? ToStd(own->name) : std::string()))
        m_playerLabels[0]->SetLabelText(shown ? ToStd(own->name) : std::string());
    if (m_playerLabels[1])
        m_playerLabels[1]->SetLabelText(shown ? ToStd(own->chipsText) : std::string());
    if (!shown && m_playerLabels[2])
        m_playerLabels[2]->SetLabelText(std::string());
    ShowOwnAvatar();
}

void CDialogTable::LeaveOwnSeat()
{
    const bool wasSeated = IsSeated();
    SetSeated(false);
    m_ownSeat = -1;
    ShowOwnPlayer();
    if (!wasSeated)
        return;
    SetChipButtons(false);
    ShowWaitingListButton();
    // Free seats offer themselves again.
    for (int32_t seat = 0; m_seats && seat < m_seats->SeatCount(); ++seat)
        DispatchByState(seat);
}

void CDialogTable::ShowOwnAvatar()
{
    const ZevozOeat* own = m_seats ? m_seats->Seat(m_ownSeat) : nullptr;
    if (!m_seatImage)
        return;
    // The "Get Chips" button shares the place: while it is up the picture would hide it.
    const CQZNotifyButton* chips = SkinButton(kOwnChipButton);
    if (!own || own->occupant < 0 || !IsSeated() || (chips && chips->IsShown())) {
        m_seatImage->Show(false);
        return;
    }
    m_seatImage->SetImage(MakeImageId(bets::kAvatarSheet, bets::AvatarOf(own->occupant, 0)));
    m_seatImage->Show(true);
}

void CDialogTable::HideSeatTurns()
{
    m_seatTurnBlink.Cancel();
    m_seatTurnGlow.Cancel();
    for (int32_t seat = 0; m_seats && seat < m_seats->SeatCount(); ++seat) {
        ZevozOeat& record = *m_seats->Seat(seat);
        for (GfxLayerStack* image : record.turnImage)
            if (image) {
                image->Clear();
                image->SetVisible(false);
                image->Redraw();
            }
    }
}

void CDialogTable::ShowTurn(int32_t seat, bool on)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record || !m_scene)
        return;
    HideSeatTurns();
    if (!on)
        return;
    const turns::TurnPictures show = turns::TableTurn(seat == m_ownSeat, m_replay, HasOwnCards());
    if (show.popUp)
        PopUpToFront(true);
    if (show.glow)
        ShowSeatTurnGlow(seat);
    if (show.ring)
        ShowSeatTurnImage(*record);
}

void CDialogTable::ShowSeatTurnGlow(int32_t seat, bool loop)
{
    ZevozOeat* record = m_seats ? m_seats->Seat(seat) : nullptr;
    if (!record || !m_scene)
        return;
    GfxLayerStack*& glow = record->turnImage[0];
    if (!glow) {
        // Behind the seat's plate, so that the plate sits inside the glow.
        const seats::Point at = record->geometry.seatPicture;
        glow = m_scene->AllocLayerStack(at.x - kTurnInset, at.y - kTurnInset, 13, false);
    }
    if (!glow)
        return;
    auto* frames = new CQZEvtAnimate(m_scene.get(), glow, m_images, 0, loop);
    for (int k = 0; k < 4; ++k)
        frames->SetFrame(kTurnTicks[k], kTurnImages[k]);
    // A looping glow holds its last picture to the cycle's end, 19 frames in all.
    if (loop)
        frames->SetFrame(kTurnLoopLast, kTurnImages[3]);
    glow->SetLayerImage(m_images, kTurnImages[0], 0, 0, 0);
    glow->SetVisible(true);
    glow->Redraw();
    m_seatTurnGlow = m_scene->Events().Add(frames);
}

void CDialogTable::ShowSeatTurnImage(ZevozOeat& record)
{
    if (m_seatTurnImage == kNoImage)
        return;
    GfxLayerStack*& ring = record.turnImage[1];
    if (!ring) {
        // Around the seat's cards, over their edge.
        const seats::Point at = record.geometry.cardOrigin;
        ring = m_scene->AllocLayerStack(at.x - 1, at.y - 1, 2, false);
    }
    if (!ring)
        return;
    // One blink as the turn comes.
    auto* blink = new CQZEvtAnimate(m_scene.get(), ring, m_images, 0, false);
    blink->SetFrame(0, m_seatTurnImage);
    blink->SetFrame(10, kNoImage);
    ring->SetLayerImage(m_images, m_seatTurnImage, 0, 0, 0);
    ring->SetVisible(true);
    ring->Redraw();
    m_seatTurnBlink = m_scene->Events().Add(blink);
}

void CDialogTable::OnTableMsg2(int32_t previous, int32_t seat)
{
    if (m_seats->Seat(seat))
        AnimateMarkerMove(previous, seat);
}
