#pragma once
// Simple markup in chat text: <name>, <name=value> and </name>. A parser turns a text into
// callbacks in document order; the chat controls derive from it and format what they show.
// The text comes from other players, so nothing here reads outside it, nesting is bounded
// and a run of text is never cut. No Qt: the parser is fuzzed on its own.
#include <cstddef>
#include <string_view>

struct TagToken {
    static constexpr size_t kFieldSize = 32; // name and value keep at most 31 characters

    size_t pos = 0; // where the search for the next tag continues
    size_t tagStart = 0; // the tag's '<'
    size_t tagEnd = 0; // the tag's '>'
    char name[kFieldSize] = {};
    char value[kFieldSize] = {};

    bool IsClosing() const { return name[0] == '/'; }
};

class CTagParser {
public:
    // Elements nested deeper than this pass their opening tags through OnText unparsed.
    static constexpr int kMaxDepth = 32;

    CTagParser() = default;
    virtual ~CTagParser() = default;

    // Finds the next tag of the text from token.pos: the first '<' and the first '>' after
    // token.pos, the '>' at least two characters after the '<'; the name runs to the first
    // '=' between them (the value after it) or to the '>'. False when there is none.
    bool NextTag(TagToken& token) const;

    // Parses the whole text: every byte reaches OnText or is part of a reported tag.
    void ParseString(std::string_view text);
    void ParseString(const char* text);

protected:
    // An opening tag, or a closing tag (name starting with '/').
    virtual void OnTag(const TagToken& token) = 0;
    // A run of text; token is the tag that follows it (or the last one when none follows).
    virtual void OnText(const TagToken& token, std::string_view text) = 0;
    // The element that openTag began inside another element has ended.
    virtual void OnTagEnd(const TagToken& openTag) = 0;

    std::string_view Text() const { return m_text; }

private:
    // Parses one element from token.pos: text before its tag, the tag and its content, up to
    // its closing tag or the end of the text. token.pos ends after what was consumed.
    void Parse(TagToken& token, int depth);

    std::string_view m_text;
};
