/*
 * Keeps the field at a text that passes the amount rule. FilterText stores each accepted text in
 * m_last and answers with it when a new one is refused; OnUpdate offers the typed text and
 * corrects the caret afterwards.
 */
#include "gfx/float_edit.h"

#include <algorithm>

bool CFloatEdit::IsAcceptable(std::string_view text)
{
    const size_t dot = text.find('.');
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' ? i != dot : (c < '0' || c > '9'))
            return false;
    }
    if (dot != std::string_view::npos && text.size() - dot - 1 > 2)
        return false;
    // 1234567 and 123456.78 pass; 12345678 fails, and so does 1234567.8, whose dot is at index 7.
    if (text.size() > 7 && (dot == std::string_view::npos || dot >= 7))
        return false;
    return true;
}

std::string CFloatEdit::FilterText(std::string_view text)
{
    if (text == m_last)
        return m_last;
    if (!IsAcceptable(text))
        return m_last;
    m_last.assign(text);
    return m_last;
}

void CFloatEdit::OnUpdate()
{
    const std::string typed = Text();
    if (typed == m_last)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    SetText(typed);
    if (Text() != typed) {
        // Refused: put the caret back where it was before the characters went in.
        const int grown = std::max(0, int(typed.size()) - int(m_last.size()));
        // With 12 accepted and 1x2 typed, the caret goes from 2 back to 1.
        start = std::max(0, start - grown);
        end = std::max(start, end - grown);
    }
    SetSel(start, end);
    ScrollCaret();
}
