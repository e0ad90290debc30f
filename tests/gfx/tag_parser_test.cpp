#include "gfx/tag_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every callback as one line: "<name=value>" for tags, "'text'" for runs, "end name".
class Recorder : public CTagParser {
public:
    std::vector<std::string> events;

protected:
    void OnTag(const TagToken& t) override
    {
        std::string e = "<" + std::string(t.name);
        if (t.value[0])
            e += "=" + std::string(t.value);
        events.push_back(e + ">");
    }
    void OnText(const TagToken&, std::string_view text) override { events.push_back("'" + std::string(text) + "'"); }
    void OnTagEnd(const TagToken& open) override { events.push_back("end " + std::string(open.name)); }
};

std::vector<std::string> Parse(std::string_view text)
{
    Recorder r;
    r.ParseString(text);
    return r.events;
}

using Events = std::vector<std::string>;

struct Case {
    const char* text;
    Events expected;
};

TEST(TagParser, CallbacksInDocumentOrder)
{
    const std::string longName(40, 'n');
    const Case cases[] = {
        {"<b>Hi <i>there</i></b>", {"<b>", "'Hi '", "<i>", "'there'", "</i>", "end i", "</b>"}},
        {"<a=1>x</a>", {"<a=1>", "'x'", "</a>"}},
        {"<color=FF0000>red", {"<color=FF0000>", "'red'"}},
        // The first '>' lies before the first '<': no tag at all.
        {"x > y <b>", {"'x > y <b>'"}},
        // An '=' before the tag is text, not the start of a value.
        {"1+1=2 <b>x</b>", {"'1+1=2 '", "<b>", "'x'", "</b>"}},
        {"plain text", {"'plain text'"}},
        {"", {}},
        {"<>x", {"'<>x'"}},
        // Missing closing tags end at the end of the text, innermost first.
        {"<b><i>x", {"<b>", "<i>", "'x'", "end i"}},
        // An unmatched closing tag is reported and the text after it still arrives.
        {"x</b> y", {"'x'", "</b>", "' y'"}},
        {"<b>x</b> tail <i>y</i>!", {"<b>", "'x'", "</b>", "' tail '", "<i>", "'y'", "</i>", "'!'"}},
        {"<b>a<i>b</b>c", {"<b>", "'a'", "<i>", "'b'", "</b>", "end i", "'c'"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

TEST(TagParser, NamesAndValuesAreCutTo31Characters)
{
    const std::string name(40, 'n'), value(50, 'v');
    const Events events = Parse("<" + name + "=" + value + ">");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "<" + std::string(31, 'n') + "=" + std::string(31, 'v') + ">");
}

TEST(TagParser, LongTextRunsArriveWhole)
{
    const std::string run(5000, 'x');
    EXPECT_EQ(Parse("<b>" + run + "</b>"), (Events{"<b>", "'" + run + "'", "</b>"}));
}

TEST(TagParser, DeepNestingIsBoundedAndDeeperTagsPassAsText)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    const Events events = Parse(text);
    size_t tags = 0, raw = 0, ends = 0;
    for (const std::string& e : events) {
        if (e == "<a>")
            ++tags;
        else if (e == "'<a>'")
            ++raw;
        else if (e == "end a")
            ++ends;
    }
    EXPECT_EQ(tags, size_t(CTagParser::kMaxDepth));
    EXPECT_EQ(raw, 100000u - CTagParser::kMaxDepth);
    EXPECT_EQ(ends, size_t(CTagParser::kMaxDepth - 1));
    EXPECT_EQ(tags + raw + ends, events.size());
}

} // namespace
