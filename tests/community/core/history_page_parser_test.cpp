/*
 * Writes history pages, parses them back and compares the result, then feeds the parser damaged
 * and truncated pages. Parsing runs in two steps that share one position: the contents table
 * yields the keys, then the sections are read for those keys. The last test looks up the link of a
 * single hand in the finished page.
 */
#include "shared/history_page_parser.h"

#include <gtest/gtest.h>

#include <map>

#include "shared/history_key.h"
#include "shared/history_page_writer.h"

namespace {

struct Parsed {
    bool ok = false;
    std::vector<std::string> keys;
    // The views point into the parsed page, so the page must outlive this object.
    std::vector<std::pair<std::string, std::string_view>> sections;
};

Parsed Parse(std::string_view page)
{
    Parsed p;
    size_t pos = 0;
    // ParseSections continues from where ParseContents left pos, and it is not run at all if the
    // contents fail.
    p.ok = ParseContents(page, pos, p.keys) && ParseSections(page, pos, p.keys, p.sections);
    return p;
}

struct Hands {
    std::vector<std::string> keys;
    std::map<std::string, std::string> sections;
    std::string page;
};

Hands ThreeHands()
{
    Hands h;
    const HistoryLayout layout = HistoryLayout::Standard();
    for (const char* id : {"101", "102", "103"}) {
        // The table name holds markup characters and a tilde, so the round trip also tests how
        // keys are escaped.
        const std::string key = HistoryKey("Jan 5 13:04:09", "Birch <&\"~>", id, "$1/$2");
        h.keys.push_back(key);
        h.sections[key] = RenderHistorySection(layout, key, {std::string("Hand #") + id, "Ann\tfolds", "a\tb\tc\td"});
    }
    h.page = WriteHistoryPage(
        layout, h.keys, [&](const std::string& key) { return std::optional<std::string_view>(h.sections.at(key)); });
    return h;
}

TEST(HistoryPageParser, ReadsBackWhatWasWrittenAndWritesTheSameBytes)
{
    const Hands h = ThreeHands();
    const Parsed p = Parse(h.page);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.keys, h.keys); // oldest first
    ASSERT_EQ(p.sections.size(), 3u);
    // Copies the views into strings and sorts them by key, so the comparison does not depend on
    // the order of sections in the page.
    std::map<std::string, std::string> read(p.sections.begin(), p.sections.end());
    EXPECT_EQ(read, h.sections);
    const std::string again = WriteHistoryPage(HistoryLayout::Standard(), p.keys, [&](const std::string& key) {
        return std::optional<std::string_view>(read.at(key));
    });
    EXPECT_EQ(again, h.page);
}

TEST(HistoryPageParser, PagesThatLoadAndPagesThatFail)
{
    const Hands h = ThreeHands();
    const size_t contentsEnd = h.page.find("</table>");
    const size_t firstSection = h.page.find("<br><br>");
    const std::string tag(kHistoryTableTag);
    struct Case {
        const char* name;
        std::string page;
        bool ok;
        size_t keys;
        size_t sections;
    } cases[] = {
        {"empty page", EmptyHistoryPage(), true, 0, 0},
        {"no text", "", true, 0, 0},
        {"an earlier plain page", "<html><head><title>Hand History</title></head><body></body></html>\n", true, 0, 0},
        {"contents without its end", h.page.substr(0, contentsEnd), false, 0, 0},
        {"cut inside the contents tag", h.page.substr(0, h.page.find(tag) + tag.size() - 3), true, 0, 0},
        {"cut right after the contents tag", h.page.substr(0, h.page.find(tag) + tag.size()), false, 0, 0},
        {"a section holding two tables", h.page.substr(0, firstSection) + tag + "\r\n" + h.page.substr(firstSection),
         false, 0, 0},
        {"more sections than keys",
         h.page.substr(0, firstSection) + "<br>" + tag + "</table>\r\n" + h.page.substr(firstSection), false, 0, 0},
        {"oldest section missing", h.page.substr(0, h.page.rfind("<br><br>")) + "</body></html>\r\n", true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.page);
        EXPECT_EQ(p.ok, c.ok);
        // The counts are compared only for pages that load; what a failed parse leaves in the
        // lists is not checked.
        if (!c.ok)
            continue;
        EXPECT_EQ(p.keys.size(), c.keys);
        EXPECT_EQ(p.sections.size(), c.sections);
    }
}

TEST(HistoryPageParser, EveryCutOfAPageStaysInsideTheText)
{
    const Hands h = ThreeHands();
    // The range includes both ends, so the empty text and the whole page are tried too.
    for (size_t n = 0; n <= h.page.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizer sees any read past the cut.
        const std::string cut = h.page.substr(0, n);
        const Parsed p = Parse(cut);
        if (p.ok) {
            EXPECT_LE(p.keys.size(), 3u);
        }
        std::string target;
        (void)FindLinkInPage(cut, "102", target); // any cut: only that it reads nothing past it
    }
}

TEST(HistoryPageParser, FindsTheAnchorOfAHandId)
{
    const Hands h = ThreeHands();
    std::string target;
    ASSERT_TRUE(FindLinkInPage(h.page, "102", target));
    // Keys are kept in the order they were added, so index 1 is hand 102. The target is its anchor
    // with a # in front.
    EXPECT_EQ(target, "#" + HistoryAnchor(h.keys[1]));
    EXPECT_FALSE(FindLinkInPage(h.page, "999", target));
    EXPECT_FALSE(FindLinkInPage(h.page, "", target));
}

} // namespace
