/*
 * Draws a skinned push button and runs its blink, its click guard and the fitting of its caption.
 * SetImages or SetBitmaps supplies the faces and m_size, the area in which DrawItem centres the
 * caption; OnTimer flips m_phase, which picks the image pair to draw. A blink is either running on
 * its timer or held while the button is hidden, and showEvent turns the second state back into the
 * first. The smaller caption fonts are built ahead by MakeFallbackFont, so it must run again after
 * the font or the one-line limit changes.
 */
#include "gfx/qz_button.h"

#include <QTextDocument>
#include <utility>

#include "gfx/qz_bitmap.h"
#include "platform/sys/clock.h"
#include "platform/ui/text_codec.h"

namespace {

constexpr ui::ColorRef kDisabledCaption = ui::Rgb(128, 128, 128);

} // namespace

CQZButton::CQZButton() : ui::OwnerDrawButton(nullptr)
{}

CQZButton::~CQZButton() = default;

bool CQZButton::Create(GfxImageSet* images, GfxImageId normal, GfxImageId pressed, std::optional<ui::Point> at,
                       ui::Window* parent)
{
    if (!parent)
        return false;
    setParent(parent);
    hide();
    SetText("");
    SetControlId(0);
    SetImages(images, normal, pressed, at);
    return true;
}

void CQZButton::SetImages(GfxImageSet* images, GfxImageId normal, GfxImageId pressed, std::optional<ui::Point> at)
{
    m_images = images;
    // The ids are stored before the frame is looked up, so they are kept even without an image
    // set; only the size and the move depend on the lookup. A second call fills blink phase 1.
    AddFramePair(normal, pressed);
    GfxFrameRect frame{};
    if (!m_images || m_images->GetFrameRect(normal, frame) != 0)
        return;
    m_size = ui::Rect{0, 0, frame.width, frame.height};
    const ui::Point topLeft = at ? *at : ui::Point{x(), y()};
    MoveTo(ui::Rect::FromXywh(topLeft.x, topLeft.y, frame.width, frame.height));
}

bool CQZButton::AddFramePair(GfxImageId normal, GfxImageId pressed)
{
    for (int phase = 0; phase < 2; ++phase) {
        // A phase counts as free only while both of its ids are kNoImage, so a pair with a single
        // face takes it too.
        if (m_normal[phase] == kNoImage && m_pressed[phase] == kNoImage) {
            m_normal[phase] = normal;
            m_pressed[phase] = pressed;
            return true;
        }
    }
    return false;
}

bool CQZButton::SetFramePair(int phase, GfxImageId normal, GfxImageId pressed)
{
    if (phase != 0 && phase != 1)
        return false;
    m_normal[phase] = normal;
    m_pressed[phase] = pressed;
    update();
    return true;
}

void CQZButton::SetBitmaps(CQZBitmap* normal, CQZBitmap* pressed)
{
    m_normalBitmap = normal;
    m_pressedBitmap = pressed;
    // Only the caption area follows the bitmap here; the window's own rectangle stays as it was.
    if (normal && !normal->IsNull())
        m_size = ui::Rect{0, 0, normal->Width(), normal->Height()};
    update();
}

bool CQZButton::StartBlink(uint32_t intervalMs)
{
    m_blinkInterval = intervalMs;
    // Dropping the hold keeps a later showEvent from restarting the timer on behalf of the former
    // blink.
    m_blinkHeld = false;
    KillTimer(kBlinkTimer);
    return SetTimer(kBlinkTimer, intervalMs);
}

bool CQZButton::StopBlink()
{
    // Timer and hold are never both set, as OnTimer kills the timer before it sets the hold and
    // showEvent clears the hold before it starts the timer; so skipping the second test leaves
    // nothing behind.
    const bool was = KillTimer(kBlinkTimer) || std::exchange(m_blinkHeld, false);
    m_phase = 0;
    Repaint();
    return was;
}

void CQZButton::OnTimer(uint32_t id)
{
    if (id != kBlinkTimer)
        return;
    if (!isVisible()) {
        // Nothing to show: the timer stops until the button is in sight (showEvent).
        KillTimer(kBlinkTimer);
        // Returning here leaves m_blinkRemaining untouched, so time out of sight does not count
        // against the blink's duration.
        m_blinkHeld = true;
        return;
    }
    m_phase = (m_phase + 1) % 2;
    // Tested for equality before subtracting: 1500 ms at an interval of 500 gives 1500, 1000, 500
    // and stops on the third tick. A start of 0 goes negative and never matches, which makes the
    // blink endless.
    const bool last = m_blinkRemaining == int64_t(m_blinkInterval);
    m_blinkRemaining -= m_blinkInterval;
    if (last) {
        m_blinkRemaining = 0;
        StopBlink();
    }
    Repaint();
}

void CQZButton::showEvent(QShowEvent* event)
{
    ui::OwnerDrawButton::showEvent(event);
    if (std::exchange(m_blinkHeld, false))
        SetTimer(kBlinkTimer, m_blinkInterval);
}

void CQZButton::Repaint()
{
    repaint();
}

void CQZButton::MakeFallbackFont()
{
    m_fallback.reset();
    m_oneLineFonts.clear();
    if (!m_font)
        return;
    // Entry k - 1 is k pixels smaller than m_font. The list ends early when SmallerFont has no
    // smaller size to give, so it can be shorter than m_oneLineMost.
    for (int32_t k = 1; k <= m_oneLineMost; ++k) {
        const auto spec = SmallerFont(m_font->Spec(), k);
        if (!spec)
            break;
        m_oneLineFonts.push_back(std::make_unique<ui::Font>(*spec));
    }
    // One pixel smaller: for a character height that means one less in magnitude, not more.
    if (const auto spec = SmallerFont(m_font->Spec(), 1)) {
        auto font = std::make_unique<ui::Font>();
        if (font->Create(*spec))
            m_fallback = std::move(font);
    }
}

void CQZButton::SetToolTip(std::string_view text, bool active)
{
    m_tip.assign(text);
    // Qt guesses markup in tool tips; converted text shows as it stands whatever it holds.
    setToolTip(active ? Qt::convertFromPlainText(ui::ToQString(m_tip), Qt::WhiteSpacePre) : QString());
}

bool CQZButton::OnMouse(const ui::MouseEvent& event)
{
    if (event.kind == ui::MouseKind::LeftDown || event.kind == ui::MouseKind::LeftDouble) {
        if (m_guardArmed && platform::MonotonicMs() <= m_nextClick)
            return true; // dropped
        const bool handled = DefaultMouse(event);
        // The clock is read again after the press is handled, so a slow handler does not use up
        // the guard time. A press whose handling ends at 1000 ms blocks others up to and including
        // 1200; dropped presses do not extend this.
        m_nextClick = platform::MonotonicMs() + kClickGuardMs;
        m_guardArmed = true;
        return handled;
    }
    return DefaultMouse(event);
}

const ui::Font* CQZButton::OneLineFont(ui::Dc& dc, const std::string& text, const ui::Rect& inset) const
{
    if (m_oneLineFonts.empty())
        return m_font;
    const ui::Font* old = dc.SelectedFont();
    const ui::Font* chosen = m_font;
    // Runs from the largest font down, k = 0 being m_font itself, and stops at the first that
    // fits. The rectangle is reset on each round because measuring overwrites it.
    for (size_t k = 0; k <= m_oneLineFonts.size(); ++k) {
        const ui::Font* font = k == 0 ? m_font : m_oneLineFonts[k - 1].get();
        dc.SelectFont(font);
        ui::Rect r = inset;
        dc.DrawText(text, r, ui::kDtCalcRect | ui::kDtSingleLine | ui::kDtCenter);
        if (r.Width() <= inset.Width() && r.Height() <= inset.Height()) {
            chosen = font;
            break;
        }
    }
    dc.SelectFont(old);
    return chosen;
}

void CQZButton::DrawItem(ui::Dc& dc, bool pushed)
{
    // A button that cannot be pressed shows its face dimmed: most skin faces carry their caption
    // in the picture, so greying a caption of our own alone would leave them looking live.
    const bool dimmed = !isEnabled();
    const bool bitmaps = m_pressedBitmap != nullptr;
    if (bitmaps) {
        const CQZBitmap* face = pushed ? m_pressedBitmap : m_normalBitmap;
        if (face && !face->IsNull()) {
            if (dimmed) {
                const ui::Bitmap dim = DimmedCopy(*face, ui::Rect{0, 0, face->Width(), face->Height()});
                if (!dim.IsNull())
                    dc.BitBlt(0, 0, dim.Width(), dim.Height(), dim, 0, 0);
            } else {
                dc.BitBlt(0, 0, face->Width(), face->Height(), *face, 0, 0);
            }
        }
    } else if (m_images) {
        const GfxImageId id = pushed ? m_pressed[m_phase] : m_normal[m_phase];
        if (dimmed)
            m_images->DrawFrameDimmed(dc, id, ui::Point{0, 0});
        else
            m_images->DrawFrameAt(dc, id, 0, 0);
    }

    // Cleared before the early returns, so that CaptionFont reports null whenever this paint draws
    // no caption.
    m_captionFont = nullptr;
    const std::string& text = Text();
    if (text.empty() || (!m_font && !m_fallback))
        return;
    const ui::Rect face = m_size.IsEmpty() ? ClientRect() : m_size;
    const int32_t w = face.Width(), h = face.Height();
    const ui::Rect inset{6, 6, w - 6, h - 6};
    // Beyond the one-pixel fallback: a button that asks keeps a long caption on one line in a
    // smaller font, as a wrapped caption is cramped into a face made for one line.
    const ui::Font* font = m_font ? OneLineFont(dc, text, inset) : nullptr;
    const ui::Font* old = font ? dc.SelectFont(font) : dc.SelectedFont();
    dc.SetBkMode(ui::BkMode::Transparent);
    // Its own caption greys with the face.
    dc.SetTextColor(isEnabled() ? m_textColor : kDisabledCaption);
    ui::Rect r = inset;
    dc.DrawText(text, r, ui::kDtCalcRect | ui::kDtWordBreak | ui::kDtCenter);
    // The 12 is the 6-pixel margin on both sides. A caption that is too large and has no fallback
    // font is left out rather than drawn over the edge of the face.
    if (r.Width() > w - 12 || r.Height() > h - 12) {
        if (!m_fallback) {
            dc.SelectFont(old);
            return;
        }
        dc.SelectFont(m_fallback.get());
        r = inset;
        dc.DrawText(text, r, ui::kDtCalcRect | ui::kDtWordBreak | ui::kDtCenter);
    }
    // Shifts the measured text by half of the room left inside the margins: 60 by 12 in a face of
    // 100 by 30 moves by 14 and 3.
    r = r.Offset((w - r.Width() - 12) / 2, (h - r.Height() - 12) / 2);
    dc.DrawText(text, r, ui::kDtWordBreak | ui::kDtCenter);
    m_captionFont = dc.SelectedFont();
    dc.SelectFont(old);
}

void CQZNotifyButton::SetNotify(ui::Window* owner, uint32_t message, uintptr_t wParam)
{
    m_owner = owner ? owner->Ref() : ui::WindowRef();
    m_message = message;
    m_wParam = wParam;
}

void CQZNotifyButton::OnClicked()
{
    // A message number of 0 means that clicks are not reported.
    if (m_owner && m_message != 0)
        m_owner.Post(m_message, m_wParam, 0);
}
