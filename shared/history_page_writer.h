#pragma once
// The hand-history page, to the byte: every line ends in CR LF; a contents table of the hands,
// newest first, whose cells link to each hand's section; then the sections, newest first.
// Stored pages are read back by their marks, so the format is fixed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HistoryLayout {
    std::vector<std::string> titles; // contents columns
    std::vector<int> contentsWidths; // percent
    int sectionColumns = 4;
    std::vector<int> sectionWidths; // percent

    // The columns the shell sets up.
    static HistoryLayout Standard();
};

inline constexpr std::string_view kHistoryTableTag = "<table width=\"500\" style=\"font-size:13px\">";

// A section of the hand's lines; each line holds up to the section's column count of fields
// separated by tabs.
std::string RenderHistorySection(const HistoryLayout& layout, std::string_view key,
                                 const std::vector<std::string>& lines);

// The section of a key, or none when the key has none (its contents row stays). The text may lie
// in a page read back, so that a loaded section is never copied.
using SectionLookup = std::function<std::optional<std::string_view>(const std::string& key)>;

// keys oldest first.
std::string WriteHistoryPage(const HistoryLayout& layout, const std::vector<std::string>& keys,
                             const SectionLookup& section);

// Header and footer only.
std::string EmptyHistoryPage();

// The page as a view reads it: a browser's HTML reader nests every table that follows a cell
// standing outside a row, one level deeper per hand, which makes a long page take minutes to
// lay out. The sections' closing cell is put in a row; the stored page keeps its format. An
// empty page shows the contents' title row.
std::string HistoryPageForView(std::string page);
