/*
 * Shows plain text or a picture in one QLabel, which holds one or the other: setting either
 * replaces what was there, and Text is empty while a picture shows.
 */
#include "platform/ui/static_text.h"

#include <QLabel>
#include <QPixmap>

#include "platform/ui/bitmap.h"
#include "platform/ui/text_codec.h"

namespace ui {

Static::Static(Window* parent, uint32_t id, std::string_view text, uint32_t style)
    : Control(parent, id), m_label(new QLabel(this))
{
    // Server text lands here: Qt's automatic rich-text guess must never apply.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    SetWidget(m_label);
    SetStyle(style);
    SetText(text);
}

void Static::SetText(std::string_view text)
{
    m_label->setText(ToQString(text));
}

std::string Static::Text() const
{
    return FromQString(m_label->text());
}

void Static::SetStyle(uint32_t style)
{
    // Right is tested first, so kRight and kCenter together (0x3) align right. kLeft and kTop are
    // zero, the result when no other bit of their direction is set.
    Qt::Alignment align = (style & kRight) ? Qt::AlignRight : (style & kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    align |= (style & kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    m_label->setAlignment(align);
    m_label->setWordWrap(style & kWordBreak);
}

void Static::SetBitmap(const Bitmap& bitmap)
{
    m_label->setPixmap(QPixmap::fromImage(bitmap.Image()));
}

} // namespace ui
