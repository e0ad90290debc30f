/*
 * Keeps a read-only history of formatted text and cuts away older lines as it nears its limit.
 * While the control is hidden, Append only collects text in m_waiting, and Flush later moves it
 * into the document in order. Methods that read the document's content or scroll it flush first,
 * while Length adds the waiting count instead.
 */
#include "platform/ui/rich_history.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/text_codec.h"

namespace ui {

// Gives the index just past the last line end in the first half, or 0 for no cut. With a limit of
// 30, texts up to 20 stay whole; at 24 characters the search runs back from index 11, and a line
// end found at 9 gives a cut at 10.
size_t HistoryTrimPoint(std::string_view text, size_t limit)
{
    if (text.size() <= limit * 2 / 3)
        return 0;
    const size_t half = text.size() / 2;
    const size_t lineEnd = text.rfind('\n', half == 0 ? 0 : half - 1);
    return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

struct RichHistory::Waiting {
    std::vector<std::pair<QString, QTextCharFormat>> parts;
    int length = 0;
};

RichHistory::RichHistory(Window* parent, uint32_t id, int limit)
    : Control(parent, id), m_edit(new QTextEdit(this)), m_limit(std::max(1, limit)),
      m_waiting(std::make_unique<Waiting>())
{
    m_edit->setReadOnly(true);
    m_edit->setAcceptRichText(false);
    // An undo stack would hold on to the text that trimming removes.
    m_edit->setUndoRedoEnabled(false);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setFrameShape(QFrame::StyledPanel);
    m_edit->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
    m_edit->document()->setDocumentMargin(3);
    SetWidget(m_edit);
}

void RichHistory::Append(std::string_view text, const CharFormat& format)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            continue; // "\r\n" and a lone "\r" alike: the "\n" breaks the line
        plain.push_back(text[i]);
    }
    QTextCharFormat f;
    f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(format.italic);
    // The lowest byte is red, so 0x0000FF is pure red.
    f.setForeground(
        QColor(int(format.color & 0xFF), int((format.color >> 8) & 0xFF), int((format.color >> 16) & 0xFF)));
    if (format.face)
        f.setFontFamilies({Font::FamilyFor(format.face)});
    if (format.points > 0)
        f.setFontPointSize(format.points);
    QString part = ToQString(plain);
    if (!isVisible()) {
        // One cp1252 byte is one character.
        m_waiting->length += int(part.size());
        auto& parts = m_waiting->parts;
        // Neighbouring parts of equal format are merged, so Flush has fewer insertions to make.
        if (!parts.empty() && parts.back().second == f)
            parts.back().first += part;
        else
            parts.emplace_back(std::move(part), f);
        return;
    }
    // Waiting text is older and has to go in before this part.
    Flush();
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(part, f);
}

// Can be const, and so be called from the const readers, because it changes only what the pointers
// lead to. The single edit block groups the insertions into one document change.
void RichHistory::Flush() const
{
    if (m_waiting->parts.empty())
        return;
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const auto& [part, format] : m_waiting->parts)
        cursor.insertText(part, format);
    cursor.endEditBlock();
    m_waiting->parts.clear();
    m_waiting->length = 0;
}

// Defined here, where Waiting is a complete type, as the unique_ptr needs to delete it.
RichHistory::~RichHistory() = default;

void RichHistory::showEvent(QShowEvent* event)
{
    Flush();
    Control::showEvent(event);
}

QTextEdit* RichHistory::Edit() const
{
    Flush();
    return m_edit;
}

void RichHistory::Clear()
{
    m_waiting->parts.clear();
    m_waiting->length = 0;
    m_edit->clear();
}

int RichHistory::Length() const
{
    // The document counts its closing paragraph mark, so an empty one has a count of 1 and a
    // length of 0.
    return m_edit->document()->characterCount() - 1 + m_waiting->length;
}

int RichHistory::LineCount() const
{
    Flush();
    return m_edit->document()->blockCount();
}

bool RichHistory::TrimPastTwoThirds()
{
    // Asked at every appended line: the document's text is copied out only once a cut is due.
    if (Length() <= m_limit * 2 / 3)
        return false;
    Flush();
    QTextDocument* doc = m_edit->document();
    const QString text = doc->toPlainText();
    // One byte per character: only the line breaks matter to the cut.
    std::string shape(size_t(text.size()), 'x');
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            shape[size_t(i)] = '\n';
    }
    const size_t cut = HistoryTrimPoint(shape, size_t(m_limit));
    // No line end in the first half: a single long line stays whole, even past the threshold.
    if (cut == 0)
        return false;
    QTextCursor cursor(doc);
    cursor.setPosition(0);
    cursor.setPosition(int(cut), QTextCursor::KeepAnchor);
    // The selected head is replaced by one line break, so a trimmed history starts with an empty
    // line.
    cursor.insertText(QStringLiteral("\n"));
    ScrollToEnd();
    return true;
}

void RichHistory::ScrollToEnd()
{
    Flush();
    QScrollBar* bar = m_edit->verticalScrollBar();
    bar->setValue(bar->maximum());
}

std::string RichHistory::Text() const
{
    Flush();
    std::string out;
    for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
        // Breaks go between blocks only, so blocks "a" and "b" give "a\r\nb" with none at the end.
        if (block != m_edit->document()->begin())
            out += "\r\n";
        out += FromQString(block.text());
    }
    return out;
}

} // namespace ui
