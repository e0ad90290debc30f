/*
 * Turns a chat line's fields into what the page shows: a prefix, a name, the text and whether the
 * history is emptied first.
 */
#include "lobby/core/lobby_chat_rules.h"

#include <algorithm>
#include <utility>

LobbyChatLine ReadLobbyChatLine(const LobbyChatFields& fields, std::string_view ownName, const IgnoredTest& ignored,
                                const ChatTextFilter& filter, bool& clearOnNextLine)
{
    LobbyChatLine line;
    // Returns before the flag is taken, so an empty line leaves the clearing to the next line with
    // text.
    if (!fields.text || fields.text->empty())
        return line;
    // Even a line then dropped for its speaker ends the lapsed history.
    line.clearFirst = std::exchange(clearOnNextLine, false);
    if (fields.announce) {
        if (fields.name) {
            line.prefix = LobbyChatLine::Prefix::kAnnounce;
            line.name = *fields.name + ":  ";
        }
    } else if (fields.markup) {
        // Markup wins over a name: the line shows no speaker and skips the ignore test.
        line.markup = true;
    } else if (fields.name) {
        if (*fields.name == ownName) {
            line.prefix = LobbyChatLine::Prefix::kOwn;
        } else {
            if (ignored && ignored(*fields.name))
                return line;
            line.prefix = LobbyChatLine::Prefix::kOther;
        }
        line.name = *fields.name + ": ";
    }
    line.drop = false;
    // The line end goes on after the filter, which sees the bare text.
    line.text = (filter ? filter(*fields.text) : *fields.text) + "\r\n";
    return line;
}

std::string MessageOfTheDayText(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '\t', ' ');
    return out;
}
