/*
 * Checks the HTML written for a set of poker hands, down to the byte where the layout matters, and
 * the altered copy made for the view. A hand is a key plus lines of tab-separated fields;
 * RenderHistorySection turns the lines into markup, and WriteHistoryPage asks a callback for the
 * markup of a key while it lays out the contents. The callback hands back a view, so the string
 * behind it has to outlive the write. The last test takes keys through their anchor form and back.
 */
#include "shared/history_page_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "shared/history_key.h"

namespace {

// The fixture keeps LF lines so that no checkout setting can touch them; the page has CR LF.
std::string Fixture(const std::string& name)
{
    // A fixture that cannot be opened yields an empty string, so the comparison fails on the text
    // instead of the helper reporting it.
    std::ifstream in(std::string(FP_SOURCE_DIR) + "/tests/community/core/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string page;
    for (const char c : text.str()) {
        // "a\nb" becomes "a\r\nb"; a fixture stored with CR LF would come out as CR CR LF and
        // match nothing.
        if (c == '\n')
            page += '\r';
        page += c;
    }
    return page;
}

// The table name holds the four characters that HTML markup gives a meaning and '~', which
// separates the fields of an anchor.
const std::string kKey = HistoryKey("Jan 5 13:04:09", "Alder <&\"~>", "4711", "$1/$2");

TEST(HistoryPageWriter, EmptyPageIsHeaderAndFooter)
{
    EXPECT_EQ(EmptyHistoryPage(),
              "<html><body style=\"font-size:13px\">\r\n<a name=\"topofpage\"><a/>\r\n</body></html>\r\n");
}

TEST(HistoryPageWriter, OneHandPageToTheByte)
{
    // One to five fields: colspan 4, 2, 1, the section widths, and a row left empty.
    const std::vector<std::string> lines{"Hand #4711",          "Dealer\tSeat 3", "Ann\tposts\t$1",
                                         "Bob\traises\t$4\t$5", "a\tb\tc\td\te",  ""};
    const HistoryLayout layout = HistoryLayout::Standard();
    const std::string section = RenderHistorySection(layout, kKey, lines);
    const std::string page =
        WriteHistoryPage(layout, {kKey}, [&](const std::string& key) -> std::optional<std::string_view> {
            if (key != kKey)
                return std::nullopt;
            return section;
        });
    EXPECT_EQ(page, Fixture("history_one_hand.html"));
}

TEST(HistoryPageWriter, RowsNumberedNewestFirstAndKeysWithoutSectionKeepTheirRow)
{
    // Oldest first, the order in which the writer takes its keys; the rows come out the other way
    // round.
    const std::vector<std::string> keys{HistoryKey("a", "T", "1", "s"), HistoryKey("b", "T", "2", "s"),
                                        HistoryKey("c", "T", "3", "s")};
    // The first key is left out on purpose: it must still get row 1, but no section.
    std::map<std::string, std::string> sections{{keys[1], "<two>"}, {keys[2], "<three>"}};
    const std::string page = WriteHistoryPage(HistoryLayout::Standard(), keys,
                                              [&](const std::string& key) -> std::optional<std::string_view> {
                                                  const auto it = sections.find(key);
                                                  if (it == sections.end())
                                                      return std::nullopt;
                                                  return it->second;
                                              });
    const size_t three = page.find(">3</td><td  width=\"20%\"><a href=\"#[c]~T~3~s\">");
    const size_t two = page.find(">2</td><td  width=\"20%\"><a href=\"#[b]~T~2~s\">");
    const size_t one = page.find(">1</td><td  width=\"20%\"><a href=\"#[a]~T~1~s\">");
    // Checking this one for npos is enough: npos is the largest size_t, so three < two < one can
    // hold only if the other two were found as well.
    ASSERT_NE(one, std::string::npos);
    EXPECT_LT(three, two);
    EXPECT_LT(two, one);
    // Sections follow the rows' order, newest first, with nothing in place of the missing one.
    EXPECT_NE(page.find("</table>\r\n<three><two></body></html>\r\n"), std::string::npos);
}

TEST(HistoryPageWriter, TheViewsPagePutsOnlyTheClosingCellInARow)
{
    const std::string section =
        RenderHistorySection(HistoryLayout::Standard(), kKey, {"Hand #4711", "Ann\tposts\t1\t2"});
    const std::string page = WriteHistoryPage(HistoryLayout::Standard(), {kKey, kKey + "2"}, [&](const std::string&) {
        return std::optional<std::string_view>(section);
    });
    std::string expected = page;
    // The insertion parts the CR LF from the cell, so the same place cannot match again; at + 6
    // skips the two line-end bytes and the four of "<tr>".
    for (size_t at = expected.find("\r\n<td colspan=\"4\"><br><br>"); at != std::string::npos;
         at = expected.find("\r\n<td colspan=\"4\"><br><br>", at + 6))
        expected.insert(at + 2, "<tr>");
    // The contents' cells are sized by their text, the sections' keep their widths.
    for (const std::string width : {"3%", "20%", "42%", "15%"}) {
        const std::string attribute = " width=\"" + width + "\"";
        // The end of the contents is looked up anew because each erase moves it. When no width is
        // left, find gives npos, which is not below it, and the loop ends.
        for (size_t at = expected.find(attribute); at < expected.find("</table>"); at = expected.find(attribute))
            expected.erase(at, attribute.size());
    }
    EXPECT_EQ(HistoryPageForView(page), expected);
    // These two look at the expected text itself, so the edits above cannot have passed by
    // matching nothing or by reaching into the sections.
    EXPECT_NE(expected.find("<tr bgcolor=\"#EEEEEE\"><td>2</td><td ><a href=\"#"), std::string::npos);
    EXPECT_NE(expected.find("<td width=\"40%\">Ann</td>"), std::string::npos);
    // An empty page shows the contents' titles over no hands, not a blank pane.
    const std::string noHands =
        WriteHistoryPage(HistoryLayout::Standard(), {}, [](const std::string&) { return std::nullopt; });
    // Without this, two equally blank views would satisfy the comparison below.
    EXPECT_NE(noHands.find("<b>Idx</b>"), std::string::npos);
    EXPECT_EQ(HistoryPageForView(EmptyHistoryPage()), HistoryPageForView(noHands));
}

TEST(HistoryKey, AnchorRoundTripsEveryField)
{
    // Fields that already look like escapes must come back as typed, so '&' has to be escaped too;
    // an unknown or unfinished escape must survive as well.
    for (const std::string& key : {kKey, HistoryKey("", "", "", ""), HistoryKey("x", "&amp;~~&#126;", "a\"b", "<>"),
                                   HistoryKey("x", "&unknown;&", "1", "2")}) {
        const std::string anchor = HistoryAnchor(key);
        EXPECT_EQ(anchor.find_first_of("\t\"<>"), std::string::npos) << anchor;
        EXPECT_EQ(KeyFromAnchor(anchor), key);
    }
    // The '~' inside the name turns into &#126;, which leaves the bare ones as field separators.
    EXPECT_EQ(HistoryAnchor(kKey), "[Jan 5 13:04:09]~Alder &lt;&amp;&quot;&#126;&gt;~4711~$1/$2");
}

} // namespace
