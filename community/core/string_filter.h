#pragma once
// The chat word filter: listed words in a typed or received line come back as "*****".
// Four levels of search, each running every lower one too: 0 whole words, 1 words without
// punctuation, 2 words with digits read as letters and listed words found inside them, 3 the
// whole line run together (which only reports, masking nothing). Each listed word is also
// tried with each of the usual English endings. Case folding is ASCII only.
//
// Words are kept sorted for AddWord's order and, lower-cased, in sets for the search, so a
// line costs a few look-ups per word whatever the length of the list.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CStringFilter {
public:
    static constexpr size_t kMaxWords = 128;
    static constexpr size_t kWordBytes = 64;
    static constexpr const char* kMask = "*****";

    CStringFilter() = default;
    // Any number of words, for lists larger than AddWord allows.
    explicit CStringFilter(const std::vector<std::string>& words);
    virtual ~CStringFilter() = default;

    // Creates the global filter with the built-in list, unless there is one already.
    static void LoadDefaultLists();
    static CStringFilter* Global();

    // False when kMaxWords are listed; an empty word is accepted and changes nothing. At most
    // kWordBytes bytes of the word are kept.
    bool AddWord(std::string_view word);
    // True when a listed word was found; out is then the line's words joined by their blanks
    // (masked words as kMask, blanks after the last word dropped), else the line unchanged.
    bool Filter(std::string_view text, std::string& out, int level) const;

    const std::vector<std::string>& Words() const { return m_words; }

private:
    void Index(const std::string& word);
    // Whether a listed word, or one with an ending, equals text (already lower-case).
    bool IsListedForm(std::string_view lower) const;
    // Whether a listed word occurs anywhere in text (already lower-case).
    bool ContainsListed(std::string_view lower) const;

    std::vector<std::string> m_words; // sorted by case-insensitive order
    std::unordered_set<std::string> m_forms; // lower-cased words and words with endings
    std::unordered_set<std::string> m_plain; // lower-cased words
    std::vector<size_t> m_plainLengths; // distinct lengths in m_plain, ascending
    // The first two bytes of each word in m_plain (the one byte of a one-byte word): most places
    // in a line start no listed word, and are passed by one look here instead of a probe per length.
    std::vector<bool> m_plainStarts = std::vector<bool>(65536 + 256);
};

// Runs the global filter; false, with out untouched, when there is none.
bool FilterChatText(std::string_view text, std::string& out, int level);
void DestroyStringFilter();

// The built-in list: offensive words and the names and domains of bonus spam sites.
const std::vector<std::string>& DefaultFilterWords();
