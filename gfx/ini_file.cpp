/*
 * Turns profile text into an in-memory list of sections and answers lookups from it. Load reads a
 * file and hands its text to Parse, which rebuilds the list line by line; Find and Value then scan
 * it from the front. Sections and entries keep the order of the text, a repeated section header
 * adds to the section already there, and for a repeated key the earliest entry wins. A pointer
 * from Find leads into that list and holds only until the next Load or Parse.
 */
#include "gfx/ini_file.h"

#include <cctype>

#include "platform/sys/file_io.h"

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool IniNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes above 127 from reaching tolower as negative numbers, which it does
        // not accept.
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    }
    return true;
}

bool IniFile::Load(const std::string& path)
{
    // Cleared before the read, so a failed Load leaves no sections from an earlier file.
    m_sections.clear();
    std::string text;
    if (platform::ReadFile(path, text) != 0)
        return false;
    Parse(text);
    return true;
}

void IniFile::Parse(std::string_view text)
{
    m_sections.clear();
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Without the npos case, end + 1 would wrap to 0 and the last line would be read for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            const std::string_view name = Trim(line.substr(1, close - 1));
            current = nullptr;
            for (Section& s : m_sections) {
                if (IniNamesEqual(s.name, name))
                    current = &s;
            }
            if (!current) {
                m_sections.push_back(Section{std::string(name), {}});
                current = &m_sections.back();
            }
            continue;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty())
            continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // The size test keeps a lone quote as it is. Blanks inside the quotes survive, since the
        // trimming came first.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        if (value.size() > kMaxValue)
            value = value.substr(0, kMaxValue);
        current->entries.push_back(Entry{std::string(key), std::string(value)});
    }
}

const IniFile::Section* IniFile::Find(std::string_view section) const
{
    for (const Section& s : m_sections) {
        if (IniNamesEqual(s.name, section))
            return &s;
    }
    return nullptr;
}

std::string IniFile::Value(std::string_view section, std::string_view key, std::string_view fallback) const
{
    if (const Section* s = Find(section)) {
        for (const Entry& e : s->entries) {
            if (IniNamesEqual(e.key, key))
                return e.value;
        }
    }
    return std::string(fallback);
}
