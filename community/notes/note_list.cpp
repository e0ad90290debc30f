/*
 * Watches the mouse over a list's viewport and shows a wrapped note text under the entry it rests
 * on. Moving to another entry hides the tip, fetches that note's text and restarts the timer,
 * which then shows the tip. m_tipEntry ties these steps together and is -1 when the mouse is on no
 * entry.
 */
#include "community/notes/note_list.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>

CPlayerNoteList::CPlayerNoteList(ui::Window* parent, uint32_t id,
                                 std::function<std::string(const std::string&)> noteText)
    : ui::ListBox(parent, id, false), m_noteText(std::move(noteText))
{
    m_tip.Create(this, kTipDelayMs, 0);
    // Without tracking, Qt reports moves only while a button is held.
    List()->viewport()->setMouseTracking(true);
    List()->viewport()->installEventFilter(this);
}

bool CPlayerNoteList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List()->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            RunHandler("note list mouse", [&] { OnMouseMove({p.x(), p.y()}); });
        } else if (event->type() == QEvent::Leave) {
            RunHandler("note list leave", [&] { OnMouseLeave(); });
        }
    }
    return ui::ListBox::eventFilter(watched, event);
}

void CPlayerNoteList::OnMouseMove(ui::Point viewportPoint)
{
    const QPoint inList = List()->viewport()->mapTo(this, QPoint(viewportPoint.x, viewportPoint.y));
    const int entry = ItemFromPoint({inList.x(), inList.y()});
    if (entry < 0) {
        m_tip.Hide();
        m_tipEntry = -1;
        KillTimer(kTipTimer);
        return;
    }
    if (entry != m_tipEntry) {
        m_tipEntry = entry;
        m_tip.Hide();
        m_tip.SetText(WrapForTip(m_noteText(ItemText(entry))));
        SetTimer(kTipTimer, kTipDelayMs);
        return;
    }
    if (!m_tip.IsTipShown())
        m_tip.ShowAt(BelowEntry(entry));
}

void CPlayerNoteList::OnTimer(uint32_t id)
{
    if (id != kTipTimer)
        return;
    // Stopped at its first tick, so it acts once per start; the list may have been refilled
    // meanwhile, hence the range check.
    KillTimer(kTipTimer);
    if (m_tipEntry >= 0 && m_tipEntry < Count())
        m_tip.ShowAt(BelowEntry(m_tipEntry), true);
}

void CPlayerNoteList::OnMouseLeave()
{
    m_tip.Hide();
    m_tipEntry = -1;
    KillTimer(kTipTimer);
}

ui::Point CPlayerNoteList::BelowEntry(int index) const
{
    const QRect row = List()->visualItemRect(List()->item(index));
    const QPoint p = List()->viewport()->mapTo(this, QPoint(row.left(), row.bottom() + 1));
    return {p.x(), p.y()};
}

// With width 10, "abcdefg hijk" fills up at "abcdefg hi"; the blank is 10 - 7 = 3 from the end,
// under 5, so it becomes the break and "hi" starts the new line with column 2. "hello worl" gives
// 10 - 5 = 5 and is cut right there, inside the word.
std::string CPlayerNoteList::WrapForTip(const std::string& text, size_t width)
{
    std::string out;
    size_t column = 0;
    size_t lastBlank = std::string::npos; // in out, on the current line
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            out += '\n';
            column = 0;
            lastBlank = std::string::npos;
            continue;
        }
        out += c;
        if (c == ' ')
            lastBlank = out.size() - 1;
        if (++column < width)
            continue;
        // Break at the last blank of the line when it is in the line's latter part, else here.
        if (lastBlank != std::string::npos && out.size() - lastBlank < width / 2) {
            out[lastBlank] = '\n';
            column = out.size() - lastBlank - 1;
        } else {
            out += '\n';
            column = 0;
        }
        lastBlank = std::string::npos;
    }
    // Also drops a break added when the text ends exactly at the width.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}
