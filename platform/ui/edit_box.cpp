/*
 * A child window filled by a QLineEdit, which holds the text, selection and caret. Program text
 * goes through FilterText into the line; the person's edits come back through OnUpdate.
 */
#include "platform/ui/edit_box.h"

#include <QLineEdit>
#include <algorithm>

#include "platform/ui/font.h"
#include "platform/ui/text_codec.h"

namespace ui {

EditBox::EditBox(Window* parent) : Window(parent, WindowKind::Child), m_line(new QLineEdit(this))
{
    setFocusProxy(m_line);
    m_line->setGeometry(0, 0, width(), height());
    // textEdited stays silent for setText, so an OnUpdate that calls SetText does not trigger
    // itself.
    QObject::connect(m_line, &QLineEdit::textEdited, this, [this] { OnUpdate(); });
}

void EditBox::SetText(std::string_view text)
{
    const QString q = ToQString(FilterText(text));
    // Setting equal text would still drop the selection and move the caret to the end.
    if (q != m_line->text())
        m_line->setText(q);
}

std::string EditBox::Text() const
{
    return FromQString(m_line->text());
}

void EditBox::GetSel(int& start, int& end) const
{
    if (m_line->hasSelectedText()) {
        start = m_line->selectionStart();
        end = m_line->selectionEnd();
    } else {
        start = end = m_line->cursorPosition();
    }
}

void EditBox::SetSel(int start, int end)
{
    const int length = int(m_line->text().size());
    // Must come before the clamp, which would turn -1 into 0. With five characters, (0, -1)
    // selects 0 to 5.
    if (end < 0)
        end = length;
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start == end) {
        m_line->setCursorPosition(end);
    } else {
        // The caret lands on end: setSelection's length runs from start towards end.
        m_line->setSelection(start, end - start);
    }
}

void EditBox::ScrollCaret()
{
    m_line->setCursorPosition(m_line->cursorPosition());
}

void EditBox::SetFont(const Font& font)
{
    m_line->setFont(font.QtFont());
}

void EditBox::OnSize(Size size)
{
    m_line->setGeometry(0, 0, size.cx, size.cy);
}

} // namespace ui
