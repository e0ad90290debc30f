// The window's initialisation: every control, sprite and label in its order, from the layout
// tables.
#include "table/table_layout.h"

#include <QAbstractButton>

#include "gfx/qz_button.h"
#include "gfx/qz_overlay.h"
#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "gfx/static_label.h"
#include "gfx/static_notify.h"
#include "gfx/ticker.h"
#include "gfx/tooltip.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "table/dialog_table.h"
#include "table/model/table_route_rule.h"

using namespace tablelayout;

namespace {

bool AtMost(ui::Size screen, ui::Size limit)
{
    return screen.cx <= limit.cx && screen.cy <= limit.cy;
}

} // namespace

const ui::Font* tablelayout::SkinFont(int n)
{
    const ui::Font* font = SharedFonts::Get(n);
    return font ? font : &ui::Font::Default();
}

bool CDialogTable::OnInitDialog()
{
    // The action buttons with all four check boxes, placed together.
    m_actions.Create();
    if (m_scene) {
        m_board.CreateSprites(SkinFont(1), SkinFont(11), m_settings.tableType == 1 ? "" : "$");
        CreateSceneLabels();
        // Free seats offer themselves from the start, not only after the table's state.
        if (!m_replay && m_settings.tableType != 2 && m_seats)
            for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
                m_seatView.ShowSeatImage(seat);
    }
    CreateWindowLabels();
    ShowWaitingListButton();
    CreateTicker();
    if (m_picture)
        SetClientSize(ui::Size{m_picture->Width(), m_picture->Height()});
    CreateSkinButtons();
    CreateReplayControls();
    CreateSuggestionLabel();
    CreateSidePanel();
    m_ownArea.Create(this, SkinFont(11));
    m_timers.RefreshOptions([this](const char* name) { return m_host.GetSettingBool(name); });
    RefreshFrameOptions(false);
    ApplyAvatarLayout();
    PlaceOnScreen();
    SetTitle(MakeTitle(m_settings));
    PostSetupMessages();
    UpdatePictureTimer();
    return true;
}

void CDialogTable::CreateSceneLabels()
{
    GfxCanvas& scene = *m_scene;
    auto take = [&scene](const ui::Rect& rect, const ui::Font* font, const char* text, bool visible, int align) {
        GfxLabel* label = scene.Label(scene.LabelsInUse());
        if (!label)
            return label;
        scene.SetLabelsInUse(scene.LabelsInUse() + 1);
        label->Setup(rect, font, TString(text), visible);
        label->SetAlignment(align, GfxLabel::kTop);
        label->SetColor(SkinColors::Get(kSkinTblMainPot));
        return label;
    };
    // The status line is drawn by its overlay, a dimmed copy of the felt beneath it.
    m_statusLine = take(kStatusLine, SkinFont(1), "", false, GfxLabel::kCenter);
    m_statusSprite = scene.AllocLayerStack(kStatusLine.left, kStatusLine.top, 1, false);
    if (m_statusLine && m_statusSprite) {
        m_statusOverlay = std::make_unique<CQZOverlay>();
        m_statusOverlay->SetSource(m_picture, kStatusLine);
        m_statusOverlay->SetLabel(m_statusLine);
        m_statusLine->SetSprite(m_statusSprite);
        // The overlay makes its picture with the stack's image set: give the stack one.
        m_statusSprite->SetLayerImage(m_images, kNoImage, 1, 0, 0);
        m_statusSprite->SetLayerBitmap(m_statusOverlay.get(), 0, kStatusLine.Width(), kStatusLine.Height());
        m_statusSprite->SetVisible(false);
    }
    m_bottomLine = take(kBottomLine, SkinFont(11), "", true, GfxLabel::kCenter);
    m_board.CreatePotCaptions(take, SkinFont(11));
    // Placed by LayoutSeatLabels, with or without avatars.
    for (int32_t i = 0; i < m_seats->SeatCount(); ++i) {
        ZevozOeat& seat = *m_seats->Seat(i);
        seat.nameRow = take(ui::Rect{}, SkinFont(11), "", true, GfxLabel::kCenter);
        seat.chipsRow = take(ui::Rect{}, SkinFont(11), "", true, GfxLabel::kCenter);
        seat.statusLabel = take(ui::Rect{}, SkinFont(11), "", false, GfxLabel::kCenter);
        if (seat.nameRow)
            seat.nameRow->SetColor(SkinColors::Get(kSkinTblPlayerInfo));
        if (seat.chipsRow)
            seat.chipsRow->SetColor(SkinColors::Get(kSkinTblPlayerInfo));
        // Above the seat plates; placed and shown by ShowSeatNote.
        seat.noteIcon = scene.AllocLayerStack(0, 0, kNoteIconGroup, false);
        if (seat.noteIcon) {
            seat.noteIcon->SetLayerImage(m_images, MakeImageId(kSheetChips, kNoteIconFrame), 0, 0, 0);
            seat.noteIcon->SetVisible(false);
        }
    }
    m_board.CreatePotAmounts(take, SkinFont(1));
}

void CDialogTable::CreateWindowLabels()
{
    auto make = [this](const ui::Rect& rect, SkinColorId color) {
        auto* label = new CStaticLabel(this);
        label->CreateLabel(this, "", rect, 1, true, false, 0);
        label->SetFont(SkinFont(11));
        label->SetTextColor(SkinColors::Get(color));
        return label;
    };
    m_handLabel = make(kHandLabel, kSkinTblHandId);
    m_previousHand = make(kPreviousHandLabel, kSkinTblPrevHand);
    m_previousHand->SetLabelText("Show previous hand");
    m_previousHand->setObjectName(QStringLiteral("previousHandLabel")); // what scripts and tests find it by
    m_previousHand->SetCursorId(CStaticLabel::kCursorHand);
    m_previousHand->SetNotify(this, kPreviousHandMessage, 0);
}

void CDialogTable::CreateTicker()
{
    if (m_replay || !tableroute::IsRing(m_settings.tableType))
        return;
    m_ticker = new CQZTicker(this);
    m_ticker->Create(this, kTickerMenuMask, SkinColors::Get(kSkinTblTickerNormal),
                     SkinColors::Get(kSkinTblTickerAlert));
    m_ticker->Reposition(kTickerRect);
    m_ticker->RenderStrip(kTickerStrip, ui::Point{0, 0});
    LoadTickerItems();
}

void CDialogTable::CreateSkinButtons()
{
    const bool realRing = m_settings.tableType == 0;
    const bool chipsTable = m_settings.tableType >= 0 && m_settings.tableType <= 2;
    for (size_t index = 0; index < kSkinButtons.size(); ++index) {
        const tablelayout::SkinButton& spec = kSkinButtons[index];
        bool create = true;
        bool shown = true;
        switch (spec.shown) {
        case Shown::kAlways: break;
        case Shown::kTourneyInfo: shown = !m_replay && m_settings.tableType == 2 && m_settings.tourneyId > 0; break;
        case Shown::kLive: shown = !m_replay; break;
        case Shown::kRealRing: create = shown = realRing; break;
        case Shown::kChips:
            create = chipsTable;
            shown = false;
            break;
        }
        if (!create) {
            m_skinButtons.push_back(nullptr);
            continue;
        }
        auto* button = new CQZNotifyButton();
        button->Create(m_images, spec.normal, spec.pressed, spec.at, this);
        if (spec.otherNormal >= 0)
            button->AddFramePair(spec.otherNormal, spec.otherPressed);
        const uintptr_t param = spec.windowParam ? reinterpret_cast<uintptr_t>(this) : 0;
        // The frame's messages go through the table to its host, which knows the frame.
        if (spec.target == Target::kFrame)
            button->SetNotify(this, kForwardToFrame, spec.message);
        else
            button->SetNotify(this, spec.message, param);
        button->setObjectName(QString::fromLatin1(kSkinButtonNames[index]));
        button->Show(shown);
        m_skinButtons.push_back(button);
    }
    m_rakeTip = std::make_unique<CToolTip2>();
    m_rakeTip->Create(this, 2000, 1);
}

void CDialogTable::CreateReplayControls()
{
    if (!m_replay)
        return;
    m_replays.Create(m_scene.get());
    for (int32_t i = 0; i < kActionCount; ++i)
        if (CQZNotifyButton* button = m_actions.Button(i))
            button->Show(false);
}

void CDialogTable::CreateSuggestionLabel()
{
    if (m_replay)
        return;
    const bool small = AtMost(m_host.ScreenSize(), kSmallScreen);
    m_suggestion = new CStaticLabel(this);
    m_suggestion->CreateLabel(this, "Make a suggestion", small ? kSuggestionSmallScreen : kSuggestionLargeScreen, 1,
                              true, false, 0);
    m_suggestion->SetFont(SkinFont(11));
    m_suggestion->SetTextColor(SkinColors::Get(kSkinTblSuggestionLink));
    m_suggestion->SetCursorId(CStaticLabel::kCursorHand);
    m_suggestion->SetNotify(this, kInfoPageMessage, 0);
}

void CDialogTable::PlaceOnScreen()
{
    if (AtMost(m_host.ScreenSize(), kMoveScreen))
        move(kSmallScreenPlace.x, kSmallScreenPlace.y);
}

void CDialogTable::PostSetupMessages()
{
    if (m_replay)
        return;
    const intptr_t self = reinterpret_cast<intptr_t>(static_cast<ui::Window*>(this));
    m_host.PostToFrame(TableHost::kShowChat, 0, self);
    Post(kSidePanelMessage, 0, self);
}
