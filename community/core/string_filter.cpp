/*
 * Keeps listed words in lookup sets and tests a line against them, word by word and, at the top
 * level, as one run. AddWord and the constructor both hand each word to Index, because the
 * searches read only what Index builds and not m_words. Filter splits the line, folds each word as
 * far as the level allows, tests it and joins the pieces again with masks in place. One global
 * instance serves FilterChatText from LoadDefaultLists until DestroyStringFilter.
 */
#include "community/core/string_filter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::string_view kPunctuation = "~`!@#$%^&*()-_=+\\|[{]};:'\",<.>/?";
// Digits read as letters, indexed by letter a-z; '_' for none.
constexpr std::array<std::string_view, 2> kDigitTables = {"48__3_6_1_____09__57_____2", "48_03_6____1___9__57_____2"};
constexpr std::array<std::string_view, 14> kEndings = {"ed",  "ie", "ies", "y",  "ly",  "lly", "er",
                                                       "ers", "s",  "es",  "in", "ing", "ish", "ness"};

std::unique_ptr<CStringFilter>& GlobalFilter()
{
    static std::unique_ptr<CStringFilter> filter;
    return filter;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// Where a word's start is marked in m_plainStarts: its first two bytes, or past them its only one.
size_t StartIndex(std::string_view word)
{
    // The word must not be empty. Pairs fill the first 65536 places and single bytes the 256 after
    // them: "ab" gives 97 × 256 + 98 = 24930, "a" gives 65536 + 97 = 65633. The uint8_t casts keep
    // bytes above 127 from producing a wrong index.
    if (word.size() == 1)
        return 65536 + uint8_t(word[0]);
    return size_t(uint8_t(word[0])) << 8 | uint8_t(word[1]);
}

bool IsPunctuation(char c)
{
    return c != '\0' && kPunctuation.find(c) != std::string_view::npos;
}

// Case-insensitive order of AddWord.
bool LessNoCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uint8_t(Lower(x)) < uint8_t(Lower(y)); });
}

// Lower-cased, punctuation removed, and with a table: digits read as letters.
std::string Folded(std::string_view text, const std::string_view* digits, bool dropBlanks)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsPunctuation(c) || (dropBlanks && c == ' '))
            continue;
        if (digits && c >= '0' && c <= '9') {
            // The digit's place in the table is its letter: 0 stands at 14 in the first table and
            // at 3 in the second, so "n0t" becomes "not" with one and "ndt" with the other. This
            // is why callers try both.
            const size_t letter = digits->find(c);
            if (letter != std::string_view::npos)
                c = char('a' + letter);
        }
        out += Lower(c);
    }
    return out;
}

struct Token {
    std::string_view text;
    bool word = false;
    bool masked = false;
};

// Blanks before each word, then the word; blanks after the last word are left out.
std::vector<Token> Split(std::string_view text)
{
    // Each word follows a blanks token, empty when the line starts with a word, so joining the
    // tokens restores the spacing. The tokens are views into text and must not outlive it. Only
    // the space separates words; a tab stays inside one.
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const size_t word = text.find_first_not_of(' ', i);
        if (word == std::string_view::npos)
            break;
        size_t end = text.find(' ', word);
        if (end == std::string_view::npos)
            end = text.size();
        tokens.push_back({text.substr(i, word - i), false, false});
        tokens.push_back({text.substr(word, end - word), true, false});
        i = end;
    }
    return tokens;
}

} // namespace

CStringFilter::CStringFilter(const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        if (word.empty())
            continue;
        const std::string kept = word.substr(0, kWordBytes);
        m_words.insert(std::lower_bound(m_words.begin(), m_words.end(), kept, LessNoCase), kept);
        Index(kept);
    }
}

void CStringFilter::LoadDefaultLists()
{
    if (GlobalFilter())
        return;
    // Filled before it is put in place, so Global gives either null or a finished filter.
    auto filter = std::make_unique<CStringFilter>();
    for (const std::string& word : DefaultFilterWords())
        filter->AddWord(word);
    GlobalFilter() = std::move(filter);
}

CStringFilter* CStringFilter::Global()
{
    // The pointer is borrowed and ends with DestroyStringFilter.
    return GlobalFilter().get();
}

void DestroyStringFilter()
{
    GlobalFilter().reset();
}

bool FilterChatText(std::string_view text, std::string& out, int level)
{
    const CStringFilter* filter = CStringFilter::Global();
    return filter && filter->Filter(text, out, level);
}

bool CStringFilter::AddWord(std::string_view word)
{
    if (word.empty())
        return true;
    if (m_words.size() >= kMaxWords)
        return false;
    const std::string kept(word.substr(0, kWordBytes));
    // A word already listed is inserted again, so repeats count towards kMaxWords.
    m_words.insert(std::lower_bound(m_words.begin(), m_words.end(), kept, LessNoCase), kept);
    Index(kept);
    return true;
}

void CStringFilter::Index(const std::string& word)
{
    const std::string lower = Lowered(word);
    m_forms.insert(lower);
    // Endings are appended as they stand: "play" also lists "plays" and "playing".
    for (std::string_view ending : kEndings)
        m_forms.insert(lower + std::string(ending));
    // A repeated word has nothing new to mark. The lengths stay distinct and ascending, which the
    // early break in ContainsListed depends on.
    if (m_plain.insert(lower).second) {
        m_plainStarts[StartIndex(lower)] = true;
        const auto at = std::lower_bound(m_plainLengths.begin(), m_plainLengths.end(), lower.size());
        if (at == m_plainLengths.end() || *at != lower.size())
            m_plainLengths.insert(at, lower.size());
    }
}

bool CStringFilter::IsListedForm(std::string_view lower) const
{
    return !lower.empty() && m_forms.count(std::string(lower)) != 0;
}

bool CStringFilter::ContainsListed(std::string_view lower) const
{
    // Only plain words are probed, since a word with an ending contains the plain one. With "cat"
    // alone listed, "concat" is passed over up to offset 3, where "ca" is marked and the
    // three-byte probe matches.
    std::string probe;
    for (size_t at = 0; at < lower.size(); ++at) {
        const std::string_view rest = lower.substr(at);
        // Either mark is enough: a one-byte word can start here whatever byte follows it.
        if (!m_plainStarts[StartIndex(rest.substr(0, 1))] && (rest.size() < 2 || !m_plainStarts[StartIndex(rest)]))
            continue;
        for (size_t length : m_plainLengths) {
            if (length > lower.size() - at)
                break;
            probe.assign(lower.substr(at, length));
            if (m_plain.count(probe))
                return true;
        }
    }
    return false;
}

bool CStringFilter::Filter(std::string_view text, std::string& out, int level) const
{
    if (text.empty())
        return false;
    level = std::clamp(level, 0, 3);
    std::vector<Token> tokens = Split(text);
    bool found = false;

    if (level >= 3) {
        // A hit here sets found but marks no token: with "bad" listed, "b a d" returns true and
        // comes back unmasked.
        for (const std::string_view& digits : kDigitTables)
            found = ContainsListed(Folded(text, &digits, true)) || found;
    }
    for (Token& token : tokens) {
        if (!token.word)
            continue;
        if (level >= 2) {
            for (const std::string_view& digits : kDigitTables) {
                // The whole word is masked even when the listed one is only part of it, and the
                // narrower tests below are then skipped.
                if (ContainsListed(Folded(token.text, &digits, false))) {
                    token.masked = true;
                    break;
                }
            }
        }
        if (!token.masked && level >= 1)
            token.masked = IsListedForm(Folded(token.text, nullptr, false));
        // Needed at each level, because the folds above strip punctuation: a listed word with a
        // dot in it can match only here.
        if (!token.masked)
            token.masked = IsListedForm(Lowered(token.text));
        found = found || token.masked;
    }

    // Built aside: the text may be a view of out.
    std::string result;
    // The tokens lack the blanks after the last word, so a line without a hit is copied from text
    // to come back unchanged.
    if (!found) {
        result.assign(text);
    } else {
        result.reserve(text.size());
        for (const Token& token : tokens)
            result += token.masked ? std::string_view(kMask) : token.text;
    }
    out = std::move(result);
    return found;
}
