/*
 * Turns tagged text into appended runs of formatted text. AppendMarkup sets the starting format
 * and runs the parser, which calls back OnTag and OnText. An opening tag saves the format and then
 * changes it; a closing tag brings back the last saved one, whatever the tag's name.
 */
#include "gfx/lobby_chat_ctrl.h"

#include <strings.h>

namespace {

bool Is(const TagToken& token, const char* name)
{
    return strcasecmp(token.name, name) == 0;
}

} // namespace

ui::ColorRef ParseTagColor(std::string_view value)
{
    // "255,128" gives 255, 128, 0; "300" gives 44 for red; "1, 2,3" gives 0 for green, as the
    // blank ends the number.
    uint32_t parts[3] = {0, 0, 0};
    size_t at = 0;
    for (uint32_t& part : parts) {
        if (at > value.size())
            break;
        size_t end = value.find(',', at);
        if (end == std::string_view::npos)
            end = value.size();
        uint32_t number = 0;
        for (size_t i = at; i < end && value[i] >= '0' && value[i] <= '9'; ++i)
            number = number * 10 + uint32_t(value[i] - '0'); // wraps harmlessly: only 8 bits stay
        part = number & 0xFF;
        at = end + 1;
    }
    return ui::Rgb(uint8_t(parts[0]), uint8_t(parts[1]), uint8_t(parts[2]));
}

CLobbyChatCtrl::CLobbyChatCtrl(ui::Window* parent, uint32_t id, int limit) : ui::RichHistory(parent, id, limit)
{}

void CLobbyChatCtrl::AppendMarkup(std::string_view text, const ui::CharFormat& base)
{
    m_format = base;
    m_saved.clear();
    ParseString(text);
    m_saved.clear();
}

void CLobbyChatCtrl::OnTag(const TagToken& token)
{
    if (token.IsClosing()) {
        if (!m_saved.empty()) {
            m_format = m_saved.back();
            m_saved.pop_back();
        }
        return;
    }
    // Unknown tags are saved too, so that their closing tags take back their own entry. At
    // kMaxSaved the tag still applies, but the format before it is not kept.
    if (m_saved.size() < kMaxSaved)
        m_saved.push_back(m_format);
    if (Is(token, "C"))
        m_format.color = ParseTagColor(token.value);
    else if (Is(token, "B"))
        m_format.bold = true;
    else if (Is(token, "CR"))
        m_format.color = ui::Rgb(255, 0, 0);
    else if (Is(token, "CG"))
        m_format.color = ui::Rgb(0, 255, 0);
    else if (Is(token, "CB"))
        m_format.color = ui::Rgb(0, 0, 255);
}

void CLobbyChatCtrl::OnText(const TagToken&, std::string_view text)
{
    Append(text, m_format);
}

void CLobbyChatCtrl::OnTagEnd(const TagToken&)
{}
