#pragma once
// A chat history that also shows the room's own markup lines: <B>, <CR>, <CG>, <CB> and
// <C=r,g,b> change the format until their closing tag. Only lines the caller marks as markup
// are parsed; every other line goes in as plain text.
#include <string_view>
#include <vector>

#include "gfx/tag_parser.h"
#include "platform/ui/rich_history.h"

// "r,g,b" as a colour: each number read up to the next comma (a missing or unreadable one
// reads 0), its low 8 bits kept.
ui::ColorRef ParseTagColor(std::string_view value);

class CLobbyChatCtrl : public ui::RichHistory, private CTagParser {
public:
    static constexpr size_t kMaxSaved = 64;

    CLobbyChatCtrl(ui::Window* parent, uint32_t id, int limit = kDefaultLimit);
    using ui::RichHistory::Text;

    // Appends the text through the tag parser, starting from the base format.
    void AppendMarkup(std::string_view text, const ui::CharFormat& base);

private:
    void OnTag(const TagToken& token) override;
    void OnText(const TagToken& token, std::string_view text) override;
    void OnTagEnd(const TagToken& openTag) override;

    ui::CharFormat m_format;
    std::vector<ui::CharFormat> m_saved;
};
