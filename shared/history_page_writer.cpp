#include "shared/history_page_writer.h"

#include <cstddef>
#include <unordered_set>

#include "shared/history_key.h"

namespace {

constexpr std::string_view kEol = "\r\n";

void Line(std::string& out, std::string_view text)
{
    out.append(text).append(kEol);
}

int At(const std::vector<int>& values, size_t i)
{
    return i < values.size() ? values[i] : 0;
}

std::string Width(int percent)
{
    return std::to_string(percent) + "%";
}

void Header(std::string& out)
{
    Line(out, "<html><body style=\"font-size:13px\">");
    Line(out, "<a name=\"topofpage\"><a/>");
}

void Footer(std::string& out)
{
    Line(out, "</body></html>");
}

// Cells are appended piece by piece: the page is rebuilt on every hand the log keeps.
void Cell(std::string& row, int percent)
{
    row.append("<td  width=\"").append(std::to_string(percent)).append("%\">");
}

void Contents(std::string& out, const HistoryLayout& layout, const std::vector<std::string>& keys)
{
    Line(out, kHistoryTableTag);
    std::string row = "<tr bgcolor=\"#EEEEEE\">";
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        Cell(row, At(layout.contentsWidths, i));
        row.append("<b>").append(layout.titles[i]).append("</b></td>");
    }
    row += "</tr>";
    Line(out, row);
    for (size_t n = keys.size(); n-- > 0;) {
        const std::string anchor = HistoryAnchor(keys[n]);
        row.assign("<tr bgcolor=\"#EEEEEE\"><td width=\"")
            .append(std::to_string(At(layout.contentsWidths, 0)))
            .append("%\">")
            .append(std::to_string(n + 1))
            .append("</td>");
        size_t k = 0;
        for (const auto field : SplitKeyFields(keys[n])) {
            Cell(row, At(layout.contentsWidths, k + 1));
            row.append("<a href=\"#")
                .append(anchor)
                .append("\">")
                .append(EscapeHistoryField(field))
                .append("</a></td>");
            ++k;
        }
        row += "</tr>";
        Line(out, row);
    }
    Line(out, "</table>");
}

} // namespace

HistoryLayout HistoryLayout::Standard()
{
    return HistoryLayout{
        {"Idx", "Date/Time", "Table Name", "Hand ID", "Stakes"}, {3, 20, 42, 20, 15}, 4, {40, 20, 20, 20}};
}

std::string RenderHistorySection(const HistoryLayout& layout, std::string_view key,
                                 const std::vector<std::string>& lines)
{
    const int columns = layout.sectionColumns;
    std::string out;
    Line(out, "<br><br><a name=\"" + HistoryAnchor(key) + "\"><a/>");
    Line(out, kHistoryTableTag);
    for (size_t j = 0; j < lines.size(); ++j) {
        std::string row = j == 0       ? "<tr bgcolor=\"#CCCCCC\" style=\"font-size:30px\">"
                          : j % 2 == 0 ? "<tr bgcolor=\"#CCCCCC\">"
                                       : "<tr bgcolor=\"#EEEEEE\">";
        const auto fields = SplitKeyFields(lines[j]);
        const int count = static_cast<int>(fields.size());
        // More fields than columns cannot be laid out: the row stays empty.
        if (count <= columns) {
            for (size_t k = 0; k < fields.size(); ++k) {
                row += count == columns ? "<td width=\"" + Width(At(layout.sectionWidths, k)) + "\">"
                                        : "<td colspan=\"" + std::to_string(columns / count) + "\">";
                row.append(fields[k]).append("</td>");
            }
        }
        row += "</tr>";
        Line(out, row);
    }
    Line(out, "<td colspan=\"" + std::to_string(columns) +
                  "\"><br><br><center><a href=\"#topofpage\">\t\t\t\t\t\t\t   Table of contents</a></center></td>");
    Line(out, "</table>");
    return out;
}

std::string WriteHistoryPage(const HistoryLayout& layout, const std::vector<std::string>& keys,
                             const SectionLookup& section)
{
    // One allocation for the whole page: it is rebuilt after every hand.
    size_t size = 512 + keys.size() * 1024;
    for (const auto& key : keys)
        if (const auto text = section(key))
            size += text->size();
    std::string out;
    out.reserve(size);
    Header(out);
    Contents(out, layout, keys);
    // A key a page listed twice has one section, at its newest row: sections are matched to rows
    // by their order when read back.
    std::unordered_set<std::string_view> done;
    for (size_t n = keys.size(); n-- > 0;) {
        if (!done.insert(keys[n]).second)
            continue;
        if (const auto text = section(keys[n]))
            out += *text;
    }
    Footer(out);
    return out;
}

std::string EmptyHistoryPage()
{
    std::string out;
    Header(out);
    Footer(out);
    return out;
}

namespace {

// The contents' cells without their widths. A browser widens a column to its longest word; the
// view keeps a cell to its share, and broke "Idx" in the 3% column and every date in two.
std::string ContentsSizedByText(std::string page)
{
    const size_t start = page.find(kHistoryTableTag);
    const size_t end = start == std::string::npos ? start : page.find("</table>", start);
    if (end == std::string::npos)
        return page;
    constexpr std::string_view kWidth = " width=\"";
    std::string out;
    out.reserve(page.size());
    size_t from = 0;
    for (size_t at = page.find("<td", start); at < end; at = page.find("<td", at + 3)) {
        const size_t close = page.find('>', at);
        const size_t width = page.find(kWidth, at);
        if (close >= end || width >= close)
            continue;
        const size_t quote = page.find('"', width + kWidth.size());
        if (quote >= close)
            continue;
        out.append(page, from, width - from);
        from = quote + 1;
    }
    if (from == 0)
        return page;
    out.append(page, from, std::string::npos);
    return out;
}

} // namespace

std::string HistoryPageForView(std::string page)
{
    // An empty log's page holds no table at all, which shows as a blank pane: the view shows
    // the contents' titles over no hands instead, as a cleared log reads.
    if (page.find("<table") == std::string::npos)
        page = WriteHistoryPage(HistoryLayout::Standard(), {}, [](const std::string&) { return std::nullopt; });
    page = ContentsSizedByText(std::move(page));
    // Rows begin "<tr"; only the closing cell's line begins with a cell.
    constexpr std::string_view kStray = "\r\n<td colspan=\"";
    std::string out;
    out.reserve(page.size() + page.size() / 64);
    size_t from = 0;
    for (size_t at = page.find(kStray); at != std::string::npos; at = page.find(kStray, at + kStray.size())) {
        out.append(page, from, at + 2 - from);
        out.append("<tr>");
        from = at + 2;
    }
    if (from == 0)
        return page;
    out.append(page, from, std::string::npos);
    return out;
}
