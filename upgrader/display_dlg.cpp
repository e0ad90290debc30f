/*
 * Builds a fixed-size progress window and changes its texts and bars in response to window
 * messages. The constructor lays out the labels and bars from dialog units and keeps pointers to
 * those that change later. OnMessage then applies each request on the window's side, so the sender
 * needs no widget pointer. Closing the window runs the callback given at construction.
 */
#include "upgrader/display_dlg.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/ui/bitmap.h"
#include "platform/ui/message_box.h"

namespace {

// The layout is in dialog units of the 8-point system font (4 by 8 units per average
// character of 6 by 13 pixels).
QRect Units(int x, int y, int w, int h)
{
    // Integer division truncates after the multiplication: Units(8, 7, 43, 25) becomes x 12, y 11,
    // width 64 and height 40.
    const auto px = [](int u) { return u * 6 / 4; };
    const auto py = [](int u) { return u * 13 / 8; };
    return QRect(px(x), py(y), px(w), py(h));
}

// The window's picture and icon: a download arrow on a round blue plate.
QPixmap Artwork(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The largest centred square keeps the plate round in an oblong picture: at 64 by 40 the side
    // is 40 and the plate starts at x 12.
    const int side = std::min(width, height);
    const QRectF plate((width - side) / 2.0, (height - side) / 2.0, side, side);
    p.setBrush(QColor(0x1F, 0x5F, 0xB0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(plate);
    const QPointF c = plate.center();
    // The arrow is drawn in tenths of the side, so it scales with the picture. It reaches 3.5
    // units above and below the centre, inside the plate's radius of 5.
    const double s = side / 10.0;
    QPainterPath arrow;
    arrow.moveTo(c.x() - s, c.y() - 3.5 * s);
    arrow.lineTo(c.x() + s, c.y() - 3.5 * s);
    arrow.lineTo(c.x() + s, c.y());
    arrow.lineTo(c.x() + 2.5 * s, c.y());
    arrow.lineTo(c.x(), c.y() + 3.5 * s);
    arrow.lineTo(c.x() - 2.5 * s, c.y());
    arrow.lineTo(c.x() - s, c.y());
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return pixmap;
}

ui::Icon BoxIcon(UpgradeBoxIcon icon)
{
    switch (icon) {
    case UpgradeBoxIcon::kStop: return ui::Icon::Stop;
    case UpgradeBoxIcon::kInformation: return ui::Icon::Information;
    case UpgradeBoxIcon::kExclamation: return ui::Icon::Exclamation;
    case UpgradeBoxIcon::kNone: break;
    }
    // Reached for kNone and for a value outside the enumeration.
    return ui::Icon::None;
}

ui::Static* Label(ui::Window* parent, uint32_t id, const char* text, QRect place, uint32_t style = ui::Static::kLeft)
{
    auto* label = new ui::Static(parent, id, text, style);
    label->setGeometry(place);
    // The stand-in face runs wider than the one the layout was made for: fixed texts may
    // reach past their box rather than be cut.
    if (!(style & ui::Static::kWordBreak) && label->sizeHint().width() > place.width())
        label->resize(label->sizeHint().width(), place.height());
    return label;
}

QProgressBar* MakeBar(QWidget* parent, QRect place)
{
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(place);
    bar->setTextVisible(false);
    // This range holds until a kBarRange message brings the real count.
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

} // namespace

CDisplayDlg::CDisplayDlg(std::function<void()> onClose)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_onClose(std::move(onClose))
{
    SetTitle("Upgrader");
    // The layout was made for the 8-point system font; its stand-in face at the same size.
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);
    // 202 by 117 units come to 303 by 190 pixels.
    setFixedSize(Units(0, 0, 202, 117).size());
    setWindowIcon(QIcon(Artwork(32, 32)));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* picture = new ui::Static(this, 1002);
    picture->setGeometry(Units(8, 7, 43, 25));
    ui::Bitmap art(picture->width(), picture->height(), ui::FromArgb(palette().color(QPalette::Window).rgb()));
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the bitmap is handed to the label.
    QPainter(&art.Image()).drawPixmap(0, 0, Artwork(art.Width(), art.Height()));
    picture->SetBitmap(art);
    Label(this, 1001, "Currently upgrading your files. Please wait.", Units(55, 6, 130, 15), ui::Static::kWordBreak);
    // Label measures just the text it is given here. Later status texts do not pass through it, so
    // the box must already be wide enough for them.
    m_status = Label(this, 1008, "Status", Units(55, 25, 136, 15), ui::Static::kVCenter);
    Label(this, 1004, "Download progress", Units(7, 48, 62, 8));
    m_percent = Label(this, 1006, "", Units(75, 48, 117, 8), ui::Static::kRight);
    m_download = MakeBar(this, Units(7, 58, 188, 10));
    Label(this, 1005, "Upgrade install progress", Units(7, 79, 76, 8));
    m_install = MakeBar(this, Units(7, 89, 188, 10));
    m_status->SetText("<working>");
}

std::string CDisplayDlg::StatusText() const
{
    return m_status->Text();
}

std::string CDisplayDlg::PercentText() const
{
    return m_percent->Text();
}

intptr_t CDisplayDlg::OnMessage(ui::Message& message)
{
    switch (message.id) {
    case kSetStatus:
    case kSetPercent:
        // A message without a text payload leaves the label as it was but still counts as handled.
        if (auto text = message.TakePayload<std::string>())
            (message.id == kSetStatus ? m_status : m_percent)->SetText(*text);
        return 1;
    case kBarReset:
    case kBarRange:
    case kBarStep: {
        // Bar picks the download bar for kDownload and the install bar for every other value, so
        // wparam has to carry a real UpgradeBar.
        QProgressBar& bar = Bar(static_cast<UpgradeBar>(message.wparam));
        // A count of 0 or less is raised to 1, because Qt shows a range of 0 to 0 as a busy
        // indicator. Steps stop at the maximum: with a range of 0 to 3, a fourth step leaves the
        // value at 3. Setting the range does not rewind the bar; that takes a kBarReset.
        if (message.id == kBarReset)
            bar.setValue(bar.minimum());
        else if (message.id == kBarRange)
            bar.setRange(0, std::max<int>(1, static_cast<int>(message.lparam)));
        else
            bar.setValue(std::min(bar.maximum(), bar.value() + 1));
        return 1;
    }
    case kShowBox: {
        // The request stays the sender's property and is only read here. It has to live until the
        // box is closed, which is why this message is sent and not posted.
        const auto* request = reinterpret_cast<const BoxRequest*>(message.lparam);
        if (request)
            ui::MessageBox(this, request->text, request->caption, ui::Buttons::Ok, BoxIcon(request->icon));
        return 1;
    }
    default: return 0;
    }
}

// The callback runs while the window is still handling its close, so it must not destroy the
// window. The frame's callback merely posts a message and does its work later.
bool CDisplayDlg::OnClose()
{
    if (m_onClose)
        m_onClose();
    return true;
}
