/*
 * Shows a dialog with an icon, wrapped text and one or two buttons, and sends the answer to the
 * parent as a message: 1 for OK, 0 for Cancel, Escape or timeout, -1 from OnClose. The constructor
 * builds the controls and Layout sizes them once; after that a one-second timer refreshes the
 * countdown and ends the box at its deadline. OnOK and OnCancel report before they close, and
 * OnClose sends its -1 the first time it runs, also after such an answer.
 */
#include "gfx/msg_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cstdio>

#include "gfx/skin_style.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/static_text.h"
#include "platform/ui/text_codec.h"

namespace {

constexpr int32_t kMargin = 12;
constexpr int32_t kIconSize = 32;
constexpr int32_t kTextLeft = kMargin + kIconSize + 12;
constexpr int32_t kButtonWidth = 80;
constexpr int32_t kButtonHeight = 24;

QStyle::StandardPixmap PixmapFor(uint32_t icon)
{
    switch (icon) {
    case CQZMsgBox::kIconHand: return QStyle::SP_MessageBoxCritical;
    case CQZMsgBox::kIconQuestion: return QStyle::SP_MessageBoxQuestion;
    case CQZMsgBox::kIconExclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// The newline is not among these, because WrapText ends the line at it by itself.
bool IsBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\0';
}

} // namespace

CQZMsgBox::CQZMsgBox(ui::Window* parent, std::string_view text, std::string_view caption, uint32_t icon,
                     uint32_t timeoutSeconds, uint32_t notifyMessage, uintptr_t wParam, int buttonSet, bool countdown)
    : ui::Window(parent, ui::WindowKind::Dialog), m_parent(parent ? parent->Ref() : ui::WindowRef()), m_text(text),
      m_icon(icon), m_message(notifyMessage), m_wParam(wParam), m_countdown(countdown)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Widened before multiplying: from 4294968 seconds on, the product would not fit into 32 bits.
    // CountdownLine and OnTimer take a deadline of 0 as no timeout.
    if (timeoutSeconds > 0)
        m_deadline = platform::MonotonicMs() + uint64_t(timeoutSeconds) * 1000;
    m_font.Create(ui::Font::Default().Spec());
    SetTitle(caption);
    m_label = new ui::Static(this, 0xFFFF); // plain text: it may come from the server
    m_label->SetFont(m_font);
    m_buttons[0] = new ui::PushButton(this, 1, "OK");
    m_buttons[1] = new ui::PushButton(this, 2, "Cancel");
    // Beside the skinned windows the box is the skin's, not the desktop's grey.
    StyleSkinBox(this);
    // Comes after the controls, the font and the skin style, since Layout measures with all of
    // them.
    Layout(buttonSet);
    SetTimer(kSecondTimer, 1000);
}

CQZMsgBox::~CQZMsgBox()
{
    KillTimer(kSecondTimer);
}

// 0 gives "0 Seconds", 1 gives "1 Second" and 65 gives "1 Minute 05 Seconds"; a negative number
// counts as 0.
std::string CQZMsgBox::RemainingText(int64_t seconds)
{
    seconds = std::max<int64_t>(seconds, 0);
    char buf[96];
    if (seconds < 60) {
        std::snprintf(buf, sizeof buf, "%d Second%s", int(seconds), seconds == 1 ? "" : "s");
    } else {
        const int64_t m = seconds / 60, s = seconds % 60;
        std::snprintf(buf, sizeof buf, "%lld Minute%s %.2d Second%s", (long long)m, m == 1 ? "" : "s", int(s),
                      s == 1 ? "" : "s");
    }
    return buf;
}

// Breaks lines greedily in one pass, adding up the widths of single bytes. The blank at a break is
// dropped and a word wider than maxWidth stays whole. The result has at least one line, which is
// empty for an empty text.
std::vector<std::string> CQZMsgBox::WrapText(const ui::Font& font, std::string_view text, int32_t maxWidth)
{
    const QFontMetrics fm(font.QtFont());
    auto advance = [&](char c) { return int32_t(fm.horizontalAdvance(ui::ToQString(std::string_view(&c, 1)))); };
    std::vector<std::string> lines;
    size_t start = 0;
    size_t lastBreak = std::string_view::npos;
    int32_t width = 0, widthAtBreak = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
            lastBreak = std::string_view::npos;
            width = 0;
            continue;
        }
        width += advance(c);
        // With 10 for each character and a maxWidth of 50, "abc def" overflows at the e with 60.
        // The line "abc" is stored, and 60 less the 40 up to and including the blank leaves 20 for
        // "de".
        if (width > maxWidth && lastBreak != std::string_view::npos) {
            lines.emplace_back(text.substr(start, lastBreak - start));
            start = lastBreak + 1;
            width -= widthAtBreak;
            lastBreak = std::string_view::npos;
        }
        // Noted after the wrap above, so that widthAtBreak counts from the start of the current
        // line.
        if (IsBreak(c)) {
            lastBreak = i;
            widthAtBreak = width;
        }
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::string CQZMsgBox::CountdownLine() const
{
    if (!m_countdown || m_deadline == 0)
        return {};
    const uint64_t now = platform::MonotonicMs();
    // The comparison keeps the unsigned subtraction from wrapping once the deadline has passed.
    // Fractions are cut: 9999 ms left shows as 9 seconds.
    const int64_t left = now >= m_deadline ? 0 : int64_t((m_deadline - now) / 1000);
    return "\n\nTime Left : " + RemainingText(left);
}

void CQZMsgBox::Layout(int buttonSet)
{
    // The message is wrapped without the countdown and kept, so that OnTimer can put a fresh
    // countdown under it. The second wrap below, with the countdown, serves only for measuring.
    const std::vector<std::string> message = WrapText(m_font, m_text, kWrapWidth);
    m_wrapped.clear();
    for (size_t i = 0; i < message.size(); ++i)
        m_wrapped += (i ? "\n" : "") + message[i];
    const std::string countdown = CountdownLine();
    const std::vector<std::string> lines = WrapText(m_font, m_text + countdown, kWrapWidth);

    const QFontMetrics fm(m_font.QtFont());
    int32_t widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, std::min<int32_t>(kWrapWidth, fm.horizontalAdvance(ui::ToQString(l))));
    const int32_t textWidth = widest + 16;
    const int32_t textHeight = fm.height() * int32_t(lines.size());
    m_label->setGeometry(kTextLeft, kMargin, textWidth, textHeight);
    m_label->SetText(m_wrapped + countdown);
    m_iconPos = ui::Point{kMargin, kMargin};

    const bool pair = buttonSet == kOkCancel || buttonSet == kYesNo;
    if (pair) {
        m_buttons[0]->SetText(buttonSet == kYesNo ? "Yes" : "OK");
        m_buttons[1]->SetText(buttonSet == kYesNo ? "No" : "Cancel");
    }
    // As wide as the skin's style draws its buttons, so that none is drawn cut off.
    int32_t buttonWidth = kButtonWidth;
    for (const ui::PushButton* b : m_buttons)
        buttonWidth = std::max<int32_t>(buttonWidth, b->QtButton()->sizeHint().width());
    const int32_t width = std::max(kTextLeft + textWidth + 20, 2 * buttonWidth + 2 * kMargin + 4);
    const int32_t buttonTop = kMargin + std::max(textHeight, kIconSize) + kMargin;
    // The middle of the text, held back so that the right button of a pair stays inside the box.
    // With a textWidth of 200 and buttons 80 wide, the box is 276 wide and the centre is 156, so a
    // pair starts at 74 and 158.
    const int32_t centre = std::min(kTextLeft + textWidth / 2, width - buttonWidth - kMargin);
    if (pair) {
        m_buttons[0]->setGeometry(centre - 2 - buttonWidth, buttonTop, buttonWidth, kButtonHeight);
        m_buttons[1]->setGeometry(centre + 2, buttonTop, buttonWidth, kButtonHeight);
    } else {
        ui::PushButton* one = m_buttons[buttonSet == kControl2 ? 1 : 0];
        m_buttons[buttonSet == kControl2 ? 0 : 1]->hide();
        one->setGeometry(centre - buttonWidth / 2, buttonTop, buttonWidth, kButtonHeight);
    }
    // In Qt isHidden tells of an explicit hide, so it picks the right button although the box is
    // not shown yet.
    ui::PushButton* first = m_buttons[0]->isHidden() ? m_buttons[1] : m_buttons[0];
    first->SetDefault(true);
    first->setFocus();
    SetClientSize(ui::Size{width, buttonTop + kButtonHeight + kMargin});
}

std::string CQZMsgBox::ShownText() const
{
    return m_label->Text();
}

ui::PushButton* CQZMsgBox::Button(int control) const
{
    return (control == 1 || control == 2) ? m_buttons[control - 1] : nullptr;
}

void CQZMsgBox::Report(intptr_t answer)
{
    if (m_message != 0)
        m_parent.Send(m_message, m_wParam, answer);
}

void CQZMsgBox::OnOK()
{
    if (m_closing)
        return;
    // Becomes null if the box is destroyed while the parent handles the report; Close must not run
    // on a dead object.
    QPointer<CQZMsgBox> alive(this);
    Report(1);
    if (alive)
        Close();
}

void CQZMsgBox::OnCancel()
{
    if (m_closing)
        return;
    QPointer<CQZMsgBox> alive(this);
    Report(0);
    if (alive)
        Close();
}

bool CQZMsgBox::OnClose()
{
    if (m_closing)
        return true;
    // Set before the report, so that OnOK, OnCancel, OnTimer or another OnClose entered while it
    // is handled returns without sending a further answer.
    m_closing = true;
    KillTimer(kSecondTimer);
    QPointer<CQZMsgBox> alive(this);
    Report(-1);
    // Only the local pointer may be used after the report; false means the box is already gone.
    return bool(alive);
}

void CQZMsgBox::OnTimer(uint32_t id)
{
    if (id != kSecondTimer || m_deadline == 0 || m_closing)
        return;
    if (platform::MonotonicMs() >= m_deadline) {
        // A timeout takes the same path as Cancel, so the parent gets 0 and cannot tell the two
        // apart.
        OnCancel();
        return;
    }
    if (m_countdown)
        m_label->SetText(m_wrapped + CountdownLine());
}

void CQZMsgBox::OnCommand(uint32_t id)
{
    if (id == 1)
        OnOK();
    else if (id == 2)
        OnCancel();
}

bool CQZMsgBox::OnKey(const ui::KeyEvent& event)
{
    if (!event.down || event.key != ui::kKeyEscape)
        return false;
    OnCancel();
    return true;
}

void CQZMsgBox::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    const QIcon icon = QApplication::style()->standardIcon(PixmapFor(m_icon));
    dc.Painter().drawPixmap(m_iconPos.x, m_iconPos.y, icon.pixmap(kIconSize, kIconSize));
}

// Returns at once without waiting for an answer, which arrives as notifyMessage. The box deletes
// itself when it closes, so the caller must not free the pointer or use it after that.
CQZMsgBox* QZMessageBox(ui::Window* parent, std::string_view text, std::string_view caption, uint32_t icon,
                        uint32_t timeoutSeconds, uint32_t notifyMessage, uintptr_t wParam, int buttonSet,
                        bool countdown)
{
    auto* box = new CQZMsgBox(parent, text, caption, icon, timeoutSeconds, notifyMessage, wParam, buttonSet, countdown);
    // Over the middle of the parent's window: a question at the screen's corner is missed.
    if (parent) {
        // window() gives the top-level window, so a box asked for by a control is centred over the
        // whole frame around it.
        const QRect over = parent->window()->frameGeometry();
        box->move(over.center() - QPoint(box->width() / 2, box->height() / 2));
    }
    box->show();
    return box;
}
