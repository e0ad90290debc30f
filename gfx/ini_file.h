#pragma once
// Reading a profile ("INI") file: sections in brackets, "key=value" lines, ';' comments.
// Section and key names compare case-insensitively, as the skin's files were written for;
// values are trimmed, stripped of one pair of surrounding quotes and cut at 1023 bytes.
// Plain C++ (no Qt), so that the fuzz build can take it alone.
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    static constexpr size_t kMaxValue = 1023;

    // False when the file cannot be read.
    bool Load(const std::string& path);
    void Parse(std::string_view text);

    const std::vector<Section>& Sections() const { return m_sections; }
    const Section* Find(std::string_view section) const;
    // The first value of a key in a section, or the fallback.
    std::string Value(std::string_view section, std::string_view key, std::string_view fallback) const;

private:
    std::vector<Section> m_sections;
};

bool IniNamesEqual(std::string_view a, std::string_view b);
