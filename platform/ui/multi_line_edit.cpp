/*
 * Holds a plain-text edit to the characters cp1252 has and to a byte limit. Qt's textChanged runs
 * Mend, which compares the document with m_shown, takes out what may not stay and stores the
 * result as the new m_shown. Text encodes m_shown and not the document, so code that changes the
 * document with m_quiet set must refresh m_shown afterwards.
 */
#include "platform/ui/multi_line_edit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "platform/ui/text_codec.h"

namespace ui {
namespace {

bool IsBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n';
}

// A line break is two bytes in Text().
int Cost(QChar c)
{
    return IsBreak(c) ? 2 : 1;
}

// The text by cursor positions, without the end-of-text mark. toPlainText would turn a
// no-break space, a cp1252 character, into a space.
QString RawText(const QTextDocument* doc)
{
    QString raw = doc->toRawText();
    // The document counts a closing paragraph mark, so "ab" has a count of 3 and is cut to 2
    // characters.
    if (raw.size() >= doc->characterCount())
        raw.truncate(doc->characterCount() - 1);
    return raw;
}

} // namespace

MultiLineEdit::MultiLineEdit(Window* parent, uint32_t id, int limit)
    : Control(parent, id), m_edit(new QPlainTextEdit(this)), m_limit(std::max(0, limit))
{
    SetWidget(m_edit);
    QObject::connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        // m_quiet keeps the edits made by SetText and by Mend itself from coming back in here.
        if (!m_quiet && Mend())
            NotifyParent(kNotifyEditChange);
    });
}

void MultiLineEdit::SetLimit(int bytes)
{
    m_limit = std::max(0, bytes);
}

void MultiLineEdit::SetText(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines.push_back(text[i]);
    }
    m_quiet = true;
    m_edit->setPlainText(ToQString(lines));
    m_quiet = false;
    // Read back from the document because Mend compares in the document's form, where breaks are
    // separator characters.
    m_shown = RawText(m_edit->document());
}

std::string MultiLineEdit::Text() const
{
    std::string out;
    out.reserve(size_t(m_shown.size()));
    for (QChar c : m_shown) {
        if (IsBreak(c))
            out.append("\r\n");
        else
            out.append(FromQString(QString(c)));
    }
    return out;
}

// With "abcd" accepted and "abXYcd" now, head and tail are 2 each and the insertion is "XY". Under
// a limit of 5 the other four characters leave room for one byte, so "X" stays.
bool MultiLineEdit::Mend()
{
    QTextDocument* doc = m_edit->document();
    const QString now = RawText(doc);
    // The change is what lies between the text's unchanged head and tail; Qt's own change
    // ranges may take in a neighbouring character.
    const qsizetype shorter = std::min(now.size(), m_shown.size());
    qsizetype head = 0;
    while (head < shorter && now.at(head) == m_shown.at(head))
        ++head;
    qsizetype tail = 0;
    // The bound keeps the tail from overlapping the head: going from "aa" to "aaa" gives head 2
    // and tail 0, not a negative insertion length.
    while (tail < shorter - head && now.at(now.size() - 1 - tail) == m_shown.at(m_shown.size() - 1 - tail))
        ++tail;
    const QString inserted = now.mid(head, now.size() - head - tail);

    QString kept;
    kept.reserve(inserted.size());
    for (QChar c : inserted) {
        if (IsBreak(c) || InCp1252(c))
            kept.append(c);
    }
    if (m_limit > 0) {
        // Room goes negative when the program's text is already over the limit; then nothing can
        // be inserted, but deleting still works.
        int room = m_limit;
        for (qsizetype i = 0; i < now.size(); ++i) {
            if (i < head || i >= now.size() - tail)
                room -= Cost(now.at(i));
        }
        qsizetype take = 0;
        while (take < kept.size() && Cost(kept.at(take)) <= room)
            room -= Cost(kept.at(take++));
        kept.truncate(take);
    }
    if (kept != inserted) {
        m_quiet = true;
        QTextCursor cursor(doc);
        // Joins the repair to the person's own edit, so one undo takes back both.
        cursor.joinPreviousEditBlock();
        cursor.setPosition(int(head));
        cursor.setPosition(int(head + inserted.size()), QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        cursor.endEditBlock();
        m_edit->setTextCursor(cursor);
        m_quiet = false;
    }
    const QString before = std::exchange(m_shown, RawText(doc));
    // A change that was refused whole ends up equal to the old text, so the parent hears nothing.
    return m_shown != before;
}

} // namespace ui
