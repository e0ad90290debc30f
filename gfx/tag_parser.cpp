#include "gfx/tag_parser.h"

#include <algorithm>
#include <cstring>

namespace {

void CopyField(char (&field)[TagToken::kFieldSize], std::string_view text)
{
    const size_t n = std::min(text.size(), TagToken::kFieldSize - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

} // namespace

bool CTagParser::NextTag(TagToken& token) const
{
    if (token.pos >= m_text.size())
        return false;
    const size_t lt = m_text.find('<', token.pos);
    const size_t gt = m_text.find('>', token.pos);
    if (lt == std::string_view::npos || gt == std::string_view::npos)
        return false;
    if (gt < lt || gt - lt < 2)
        return false;
    // Only an '=' inside the tag splits it; one in the text before it is ordinary text.
    const std::string_view inside = m_text.substr(lt + 1, gt - lt - 1);
    const size_t eq = inside.find('=');
    if (eq == std::string_view::npos) {
        CopyField(token.name, inside);
        token.value[0] = '\0';
    } else {
        CopyField(token.name, inside.substr(0, eq));
        CopyField(token.value, inside.substr(eq + 1));
    }
    token.tagStart = lt;
    token.tagEnd = gt;
    return true;
}

void CTagParser::ParseString(const char* text)
{
    ParseString(text ? std::string_view(text) : std::string_view());
}

void CTagParser::ParseString(std::string_view text)
{
    m_text = text;
    TagToken token;
    while (token.pos < m_text.size())
        Parse(token, 1);
    m_text = {};
}

// No pause per element: parsing runs on the GUI thread, where a sleep only slows the chat.
// Text runs go out whole, not cut at 1023 characters: the cut only lost the end of a long line.
void CTagParser::Parse(TagToken& token, int depth)
{
    const size_t size = m_text.size();
    TagToken open = token;
    if (!NextTag(open)) {
        if (token.pos < size)
            OnText(token, m_text.substr(token.pos));
        token.pos = size;
        return;
    }
    if (open.tagStart > token.pos)
        OnText(open, m_text.substr(token.pos, open.tagStart - token.pos));
    OnTag(open);
    token = open;
    token.pos = open.tagEnd + 1;
    // A closing tag with nothing open ends here instead of swallowing what follows.
    if (open.IsClosing())
        return;

    for (;;) {
        TagToken next = token;
        if (!NextTag(next)) {
            if (token.pos < size)
                OnText(token, m_text.substr(token.pos));
            token.pos = size;
            return;
        }
        if (next.tagStart > token.pos)
            OnText(next, m_text.substr(token.pos, next.tagStart - token.pos));
        if (next.IsClosing()) {
            OnTag(next);
            token = next;
            token.pos = next.tagEnd + 1;
            return;
        }
        if (depth >= kMaxDepth) {
            OnText(next, m_text.substr(next.tagStart, next.tagEnd + 1 - next.tagStart));
            token = next;
            token.pos = next.tagEnd + 1;
            continue;
        }
        TagToken child = next;
        child.pos = next.tagStart;
        Parse(child, depth + 1);
        OnTagEnd(next);
        token = child;
    }
}
