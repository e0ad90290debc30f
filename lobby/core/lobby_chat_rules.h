#pragma once
// What the lobby chat page makes of a line (49) and of the message of the day (146), apart
// from its controls.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The fields of a 49 that matter: "M", "N", and whether "A" and "H" are present.
struct LobbyChatFields {
    std::optional<std::string> text; // "M"
    std::optional<std::string> name; // "N"
    bool announce = false; // "A"
    bool markup = false; // "H"
};

struct LobbyChatLine {
    enum class Prefix { kNone, kAnnounce, kOwn, kOther };

    bool drop = true;
    bool clearFirst = false; // the history is emptied first (also for a dropped line)
    Prefix prefix = Prefix::kNone;
    std::string name; // the speaker's name with its separator
    std::string text; // filtered, with CR LF
    bool markup = false; // text goes through the tag parser
};

using ChatTextFilter = std::function<std::string(std::string_view)>;
using IgnoredTest = std::function<bool(std::string_view)>;

// clearOnNextLine is the page's flag: a shown line takes it (and clears it).
LobbyChatLine ReadLobbyChatLine(const LobbyChatFields& fields, std::string_view ownName, const IgnoredTest& ignored,
                                const ChatTextFilter& filter, bool& clearOnNextLine);

// The status line's text for a message of the day: tabs become blanks.
std::string MessageOfTheDayText(std::string_view text);
