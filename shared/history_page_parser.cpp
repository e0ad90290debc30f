#include "shared/history_page_parser.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FP_HISTORY_AVX2 1
#endif

#include "shared/history_key.h"
#include "shared/history_page_writer.h"

namespace {

constexpr std::string_view kTableEnd = "</table>";
constexpr std::string_view kEol = "\r\n";

// memmem rather than find: the markup repeats the first character of every mark too often for
// a scan by that character alone.
size_t Find(std::string_view text, std::string_view mark, size_t from = 0)
{
    if (from > text.size())
        return std::string_view::npos;
    const void* at = ::memmem(text.data() + from, text.size() - from, mark.data(), mark.size());
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
}

size_t SkipEol(std::string_view page, size_t pos)
{
    return page.substr(pos, kEol.size()) == kEol ? pos + kEol.size() : pos;
}

// Line breaks between sections belong to neither, so that a page written again from what was
// read splits into the same sections.
size_t SkipLineBreaks(std::string_view page, size_t pos)
{
    while (pos < page.size() && (page[pos] == '\r' || page[pos] == '\n'))
        ++pos;
    return pos;
}

// The anchor of a contents row: after the first link mark, up to the end of the link (an
// escaped anchor holds no quote).
bool RowKey(std::string_view row, std::string& key)
{
    constexpr std::string_view open = "href=\"#";
    constexpr std::string_view close = "\">";
    const size_t start = row.find(open);
    if (start == std::string_view::npos)
        return false;
    const size_t from = start + open.size();
    const size_t end = row.find(close, from);
    if (end == std::string_view::npos)
        return false;
    key = KeyFromAnchor(row.substr(from, end - from));
    return true;
}

// A place where '<' stands seven before '>' or 'w' may begin "</table>" or a section tag
// ("<table w..."); true when it ends the section.
bool AtMark(std::string_view page, size_t at, int& tags)
{
    if (page.substr(at, kTableEnd.size()) == kTableEnd)
        return true;
    if (page.substr(at, kHistoryTableTag.size()) == kHistoryTableTag)
        ++tags;
    return false;
}

// How far '>' or 'w' stands behind the '<' of a mark.
constexpr size_t kReach = 7;

#if defined(FP_HISTORY_AVX2)
// The first block of 64 places from at (in steps of 64) that may hold a mark, or the first that
// reaches past the text. Thirty-two places per test where the processor has them.
__attribute__((target("avx2"))) size_t QuietBlocksEnd(const char* text, size_t at, size_t size)
{
    const __m256i open = _mm256_set1_epi8('<'), close = _mm256_set1_epi8('>'), wide = _mm256_set1_epi8('w');
    for (; at + kReach + 64 <= size; at += 64) {
        __m256i any = _mm256_setzero_si256();
        for (const size_t from : {at, at + 32}) {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + from));
            const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + from + kReach));
            any = _mm256_or_si256(
                any, _mm256_and_si256(_mm256_cmpeq_epi8(first, open),
                                      _mm256_or_si256(_mm256_cmpeq_epi8(last, close), _mm256_cmpeq_epi8(last, wide))));
        }
        if (!_mm256_testz_si256(any, any))
            return at;
    }
    return at;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// The next "</table>" from pos and the number of section tags before it, in one pass that
// checks sixteen places at a time: the whole page is read back at every log-in.
size_t SectionEnd(std::string_view page, size_t pos, int& tags)
{
    const char* const text = page.data();
    const size_t size = page.size();
    size_t at = pos;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('<'), close = _mm_set1_epi8('>'), wide = _mm_set1_epi8('w');
    const auto hits = [&](size_t from) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from + kReach));
        return _mm_and_si128(_mm_cmpeq_epi8(first, open),
                             _mm_or_si128(_mm_cmpeq_epi8(last, close), _mm_cmpeq_epi8(last, wide)));
    };
#if defined(FP_HISTORY_AVX2)
    const bool wider = HasAvx2();
#endif
    // Marks are far apart: 64 places are ruled out with one test before any is looked at.
    for (; at + kReach + 64 <= size; at += 64) {
#if defined(FP_HISTORY_AVX2)
        if (wider && (at = QuietBlocksEnd(text, at, size)) + kReach + 64 > size)
            break;
#endif
        const __m128i h[4] = {hits(at), hits(at + 16), hits(at + 32), hits(at + 48)};
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(h[0], h[1]), _mm_or_si128(h[2], h[3]))) == 0)
            continue;
        for (size_t k = 0; k < 4; ++k) {
            for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(h[k])); mask != 0; mask &= mask - 1) {
                const size_t hit = at + 16 * k + static_cast<size_t>(__builtin_ctz(mask));
                if (AtMark(page, hit, tags))
                    return hit;
            }
        }
    }
#endif
    for (; at + kReach < size; ++at) {
        if (text[at] == '<' && (text[at + kReach] == '>' || text[at + kReach] == 'w') && AtMark(page, at, tags))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

bool ParseContents(std::string_view page, size_t& pos, std::vector<std::string>& keys)
{
    const size_t tag = Find(page, kHistoryTableTag, pos);
    if (tag == std::string_view::npos)
        return true;
    const size_t rows = tag + kHistoryTableTag.size() + kEol.size();
    if (rows > page.size())
        return false;
    const size_t end = Find(page, kTableEnd, rows);
    if (end == std::string_view::npos)
        return false;
    pos = SkipEol(page, end + kTableEnd.size());

    const std::string_view contents = page.substr(rows, end - rows);
    std::vector<std::string> found;
    bool title = true;
    size_t at = 0;
    while (at < contents.size()) {
        size_t cr = contents.find('\r', at);
        if (cr == std::string_view::npos)
            cr = contents.size();
        const std::string_view row = contents.substr(at, cr - at);
        std::string key;
        if (!title && RowKey(row, key))
            found.push_back(std::move(key));
        title = false;
        at = cr + 1;
        if (at < contents.size() && contents[at] == '\n')
            ++at;
    }
    // The rows run newest first.
    std::reverse(found.begin(), found.end());
    keys.insert(keys.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return true;
}

bool ParseSections(std::string_view page, size_t pos, const std::vector<std::string>& keys,
                   std::vector<std::pair<std::string, std::string_view>>& sections)
{
    size_t next = keys.size();
    std::unordered_set<std::string_view> given;
    given.reserve(keys.size());
    sections.reserve(sections.size() + keys.size());
    while (pos < page.size()) {
        int tags = 0;
        const size_t end = SectionEnd(page, pos, tags);
        if (end == std::string_view::npos)
            break;
        if (tags > 1)
            return false;
        const size_t start = SkipLineBreaks(page, pos);
        const size_t after = SkipEol(page, end + kTableEnd.size());
        const std::string_view section = page.substr(start, after - start);
        // A key listed twice has one section, at its newest row, as the writer puts it.
        while (next > 0 && !given.insert(keys[next - 1]).second)
            --next;
        if (next == 0)
            return false;
        sections.emplace_back(keys[--next], section);
        pos = after;
    }
    return true;
}

bool FindLinkInPage(std::string_view page, std::string_view search, std::string& target)
{
    if (search.empty())
        return false;
    const size_t at = Find(page, search);
    if (at == std::string_view::npos)
        return false;
    size_t close = page.find('"', at);
    if (close == std::string_view::npos)
        close = page.size();
    const std::string_view before = page.substr(0, close);
    const size_t open = before.rfind('"');
    const std::string_view quoted = open == std::string_view::npos ? before : before.substr(open + 1);
    target.clear();
    for (const char c : quoted)
        if (c != '"')
            target.push_back(c);
    return true;
}
