/*
 * Builds the controls around the game and keeps pointers to them for later updates. The status
 * line is three linked objects: a label with the text, an overlay that draws it over a copy of the
 * felt, and a sprite that places the overlay in the scene. What gets built depends on the replay
 * flag and the table type, so a pointer may stay null, and the methods that update a control test
 * for that first.
 */
#include "table/table_chrome.h"

#include <QString>

#include "gfx/canvas.h"
#include "gfx/image_set.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/qz_button.h"
#include "gfx/qz_overlay.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "gfx/ticker.h"
#include "gfx/tooltip.h"
#include "platform/ui/window.h"
#include "shared/table_settings.h"
#include "shell/table_host.h"
#include "table/model/table_route_rule.h"
#include "table/status_banner.h"
#include "table/table_layout.h"

using namespace tablelayout;

namespace {

bool AtMost(ui::Size screen, ui::Size limit)
{
    // Both sides must fit: against a limit of 800 by 600, a 1024 by 600 screen is not small.
    return screen.cx <= limit.cx && screen.cy <= limit.cy;
}

} // namespace

TableChrome::TableChrome(ui::Window& window, TableHost& host, const ZevozOettings& settings, bool replay,
                         GfxImageSet* images)
    : m_window(window), m_host(host), m_settings(settings), m_replay(replay), m_images(images)
{}

// Defaulted here because the header only forward-declares the overlay and the tooltip, and
// unique_ptr needs the complete types to delete them.
TableChrome::~TableChrome() = default;

void TableChrome::CreateLines(GfxCanvas& scene, const CQZBitmap* picture, const BoardDisplay::LabelMaker& take)
{
    // The status line is drawn by its overlay, a dimmed copy of the felt beneath it.
    m_statusLine = take(kStatusLine, SkinFont(1), "", false, GfxLabel::kCenter);
    if (m_statusLine)
        m_statusLine->SetAlignment(GfxLabel::kCenter, GfxLabel::kMiddle);
    // Kept because SetStatusLine cuts a new patch from it when the banner's box changes, so the
    // picture must outlive those calls.
    m_felt = picture;
    m_statusSprite = scene.AllocLayerStack(kStatusLine.left, kStatusLine.top, 1, false);
    if (m_statusLine && m_statusSprite) {
        m_statusOverlay = std::make_unique<CQZOverlay>();
        m_statusOverlay->SetSource(picture, kStatusLine);
        m_statusOverlay->SetLabel(m_statusLine);
        m_statusLine->SetSprite(m_statusSprite);
        // The overlay makes its picture with the stack's image set: give the stack one.
        m_statusSprite->SetLayerImage(m_images, kNoImage, 1, 0, 0);
        m_statusSprite->SetLayerBitmap(m_statusOverlay.get(), 0, kStatusLine.Width(), kStatusLine.Height());
        // Hidden until SetStatusLine brings a text; otherwise an empty dimmed patch would show on
        // the felt.
        m_statusSprite->SetVisible(false);
    }
    m_bottomLine = take(kBottomLine, SkinFont(11), "", true, GfxLabel::kCenter);
}

void TableChrome::CreateLabels()
{
    ui::Window* window = &m_window;
    auto make = [window](const ui::Rect& rect, SkinColorId color) {
        auto* label = new CStaticLabel(window);
        label->CreateLabel(window, "", rect, 1, true, false, 0);
        label->SetFont(SkinFont(11));
        label->SetTextColor(SkinColors::Get(color));
        return label;
    };
    m_handLabel = make(kHandLabel, kSkinTblHandId);
    m_previousHand = make(kPreviousHandLabel, kSkinTblPrevHand);
    m_previousHand->SetLabelText("Show previous hand");
    m_previousHand->setObjectName(QStringLiteral("previousHandLabel")); // what scripts and tests find it by
    m_previousHand->SetCursorId(CStaticLabel::kCursorHand);
    m_previousHand->SetNotify(window, kPreviousHandMessage, 0);
}

void TableChrome::CreateTicker()
{
    // m_ticker stays null for a replay or a table that is not a ring, which turns the other ticker
    // methods into no-ops.
    if (m_replay || !tableroute::IsRing(m_settings.tableType))
        return;
    m_ticker = new CQZTicker(&m_window);
    m_ticker->Create(&m_window, kTickerMenuMask, SkinColors::Get(kSkinTblTickerNormal),
                     SkinColors::Get(kSkinTblTickerAlert));
    m_ticker->Reposition(kTickerRect);
    m_ticker->RenderStrip(kTickerStrip, ui::Point{0, 0});
    LoadTickerItems();
}

void TableChrome::CreateSkinButtons()
{
    ui::Window* window = &m_window;
    // The two ranges overlap: type 0 gets both the real-ring and the chips buttons, types 1 and 2
    // only the chips ones, and any other type neither.
    const bool realRing = m_settings.tableType == 0;
    const bool chipsTable = m_settings.tableType >= 0 && m_settings.tableType <= 2;
    for (size_t index = 0; index < kSkinButtons.size(); ++index) {
        const tablelayout::SkinButton& spec = kSkinButtons[index];
        // A button that is created but not shown still exists and can be shown later; one that is
        // not created leaves a null entry. The chips buttons start out hidden, and a type 2 table
        // with tourneyId 0 has its info button built but hidden.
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
            // The null holds the place, so an index into m_skinButtons names the same button as in
            // kSkinButtons. Skipping it would shift the buttons after it.
            m_skinButtons.push_back(nullptr);
            continue;
        }
        auto* button = new CQZNotifyButton();
        button->Create(m_images, spec.normal, spec.pressed, spec.at, window);
        // A negative otherNormal means the button has no second pair of pictures.
        if (spec.otherNormal >= 0)
            button->AddFramePair(spec.otherNormal, spec.otherPressed);
        // Used only for messages to the table itself. For the frame, the parameter carries the
        // frame's message number instead, so windowParam has no effect there.
        const uintptr_t param = spec.windowParam ? reinterpret_cast<uintptr_t>(window) : 0;
        // The frame's messages go through the table to its host, which knows the frame.
        if (spec.target == Target::kFrame)
            button->SetNotify(window, kForwardToFrame, spec.message);
        else
            button->SetNotify(window, spec.message, param);
        button->setObjectName(QString::fromLatin1(kSkinButtonNames[index]));
        button->Show(shown);
        m_skinButtons.push_back(button);
    }
    m_rakeTip = std::make_unique<CToolTip2>();
    m_rakeTip->Create(window, 2000, 1);
}

void TableChrome::CreateSuggestionLink()
{
    if (m_replay)
        return;
    const bool small = AtMost(m_host.ScreenSize(), kSmallScreen);
    m_suggestion = new CStaticLabel(&m_window);
    m_suggestion->CreateLabel(&m_window, "Make a suggestion", small ? kSuggestionSmallScreen : kSuggestionLargeScreen,
                              1, true, false, 0);
    m_suggestion->SetFont(SkinFont(11));
    m_suggestion->SetTextColor(SkinColors::Get(kSkinTblSuggestionLink));
    m_suggestion->SetCursorId(CStaticLabel::kCursorHand);
    m_suggestion->SetNotify(&m_window, kInfoPageMessage, 0);
}

void TableChrome::ReleaseOverlay()
{
    m_statusOverlay.reset();
}

TableControls TableChrome::Controls() const
{
    // The values follow the field order of TableControls. The first is a span over m_skinButtons
    // and not a copy, so take it after CreateSkinButtons: a growing vector may move its storage
    // and leave an earlier span dangling.
    return {m_skinButtons, m_suggestion, m_ticker, m_rakeTip.get(), m_statusLine, m_bottomLine};
}

void TableChrome::SetStatusLine(const TString& text)
{
    if (!m_statusLine)
        return;
    // The box is fitted before the label gets its text. An empty text goes the same way and then
    // hides the sprite.
    FitStatusBanner(text, tablelayout::kStatusLine, *m_statusLine, m_statusSprite, m_statusOverlay.get(), m_felt);
    m_statusLine->SetText(text);
    if (m_statusSprite) {
        m_statusSprite->SetVisible(!text.empty());
        m_statusSprite->Redraw();
    }
}

void TableChrome::SetHandLabel(const TString& handId)
{
    // Hand "123" reads "Current hand: 123"; an empty id clears the label, prefix included.
    if (m_handLabel)
        m_handLabel->SetLabelText(handId.empty() ? std::string() : "Current hand: " + ToStd(handId));
}

void TableChrome::SetBottomLine(const TString& text)
{
    if (m_bottomLine)
        m_bottomLine->SetText(text);
}

void TableChrome::ShowRakeTip(const std::string& text)
{
    if (!m_rakeTip)
        return;
    m_rakeTip->SetText(text);
    // The tip hangs 20 below the top of entry 5 in kSkinButtons: a button at (300, 10) puts it at
    // (300, 30). Reordering that table would move the tip to another button.
    m_rakeTip->ShowAt(ui::Point{kSkinButtons[5].at.x, kSkinButtons[5].at.y + 20}, true);
}

void TableChrome::HideRakeTip()
{
    if (m_rakeTip)
        m_rakeTip->Hide();
}

void TableChrome::LoadTickerItems()
{
    // The settings are held by reference, so the table type is tested afresh at each call and not
    // only when the strip was built.
    if (m_ticker && tableroute::IsRing(m_settings.tableType))
        m_ticker->SetRotation(m_host.News());
}

void TableChrome::AddTickerText(const std::string& text)
{
    if (m_ticker && tableroute::IsRing(m_settings.tableType))
        m_ticker->AddItem(text);
}

void TableChrome::StopTicker()
{
    if (m_ticker)
        m_ticker->SetRunning(false);
}
