/*
 * Turns messages into lines of text and back, and cuts a byte stream into such lines. The sender
 * calls FormatWebHostLine; the receiver feeds raw bytes to WebHostLineReader, takes whole lines
 * with Next and hands each to ParseWebHostLine, which checks it against the verbs its side
 * accepts. Escaping keeps spaces and '\n' out of the fields, so both can serve as separators. Only
 * the reader keeps state between calls.
 */
#include "platform/ui/web_host_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "platform/sys/hex_digit.h"

namespace ui {
namespace {

struct Verb {
    std::string_view name;
    size_t fields;
};

// A new verb or field has to be entered here as well, since ParseWebHostLine refuses a line whose
// field count differs from its entry.
constexpr std::array kToHost{
    Verb{to_host::kOpen, 4}, Verb{to_host::kSize, 2},     Verb{to_host::kShow, 1},
    Verb{to_host::kMenu, 1}, Verb{to_host::kNavigate, 1}, Verb{to_host::kHtml, 1},
    Verb{to_host::kKey, 4},  Verb{to_host::kClose, 0},    Verb{to_host::kDiscardDelay, 1},
};

constexpr std::array kToClient{
    Verb{to_client::kLoading, 1},   Verb{to_client::kLoaded, 1},  Verb{to_client::kFailed, 1},
    Verb{to_client::kAddress, 1},   Verb{to_client::kTitle, 1},   Verb{to_client::kClientClick, 1},
    Verb{to_client::kNewWindow, 1}, Verb{to_client::kClicked, 0}, Verb{to_client::kDiscarded, 0},
    Verb{to_client::kCookie, 2},
};

// Takes an unsigned char because a signed one would put bytes from 0x80 up below 0x21; as it is,
// UTF-8 text travels unescaped.
bool Escaped(unsigned char c)
{
    return c < 0x21 || c == 0x7f || c == '%';
}

void Escape(std::string_view field, std::string& out)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : field) {
        const auto c = static_cast<unsigned char>(ch);
        if (Escaped(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

bool Unescape(std::string_view field, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c != '%') {
            // A raw byte that should have been escaped: not a line this side wrote.
            if (Escaped(c))
                return false;
            out += field[i];
            continue;
        }
        // Both digits must be there: "%4" fails, while "%41" gives 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= field.size())
            return false;
        const int hi = platform::HexDigit(field[i + 1]), lo = platform::HexDigit(field[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Empty parts are kept, so an empty last field survives: "title 3 " gives "title", "3" and "". The
// views point into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t space = text.find(' ', begin);
        parts.push_back(text.substr(begin, space == std::string_view::npos ? std::string_view::npos : space - begin));
        if (space == std::string_view::npos)
            return parts;
        begin = space + 1;
    }
}

} // namespace

std::string FormatWebHostLine(const WebHostLine& line)
{
    std::string out = line.verb;
    out += ' ';
    out += std::to_string(line.view);
    for (const std::string& field : line.fields) {
        out += ' ';
        Escape(field, out);
    }
    out += '\n';
    return out;
}

bool ParseWebHostLine(std::string_view text, WebHostSide receiver, WebHostLine& line)
{
    const std::vector<std::string_view> parts = Split(text);
    if (parts.size() < 2)
        return false;
    // The two tables differ in length and so in type; spans give the choice one common type.
    const auto& verbs =
        receiver == WebHostSide::Host ? std::span<const Verb>(kToHost) : std::span<const Verb>(kToClient);
    const auto verb = std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return v.name == parts[0]; });
    // The exact count lets receivers index the fields of a known verb without checking, as
    // TakeCookie does with fields[1].
    if (verb == verbs.end() || parts.size() != verb->fields + 2)
        return false;
    uint32_t view = 0;
    const std::string_view number = parts[1];
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), view);
    // The whole part must be digits that fit 32 bits: "7x", "-1" and 4294967296 are refused.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        return false;
    WebHostLine parsed{std::string(parts[0]), view, {}};
    parsed.fields.resize(verb->fields);
    for (size_t i = 0; i < verb->fields; ++i)
        if (!Unescape(parts[i + 2], parsed.fields[i]))
            return false;
    // Assigned only now, so a refused line leaves the caller's message untouched.
    line = std::move(parsed);
    return true;
}

void WebHostLineReader::Feed(std::string_view bytes)
{
    // Lines already taken are erased only once they fill half the buffer, so many short lines
    // don't each move the rest.
    if (m_begin > 0 && m_begin * 2 >= m_buffer.size()) {
        m_buffer.erase(0, m_begin);
        m_begin = 0;
    }
    m_buffer.append(bytes);
}

bool WebHostLineReader::Next(std::string& line)
{
    while (true) {
        const size_t end = m_buffer.find('\n', m_begin);
        if (end == std::string::npos) {
            // No end yet: a line already over the limit is dropped as it comes.
            if (m_buffer.size() - m_begin > m_max) {
                if (!m_skipping)
                    ++m_refused;
                m_skipping = true;
                m_buffer.clear();
                m_begin = 0;
            }
            return false;
        }
        const size_t length = end - m_begin;
        // The limit applies to the escaped text, and a line of exactly m_max bytes still passes.
        const bool skip = m_skipping || length > m_max;
        if (skip && !m_skipping)
            ++m_refused;
        const size_t begin = m_begin;
        m_begin = end + 1;
        m_skipping = false;
        if (skip)
            continue;
        line.assign(m_buffer, begin, length);
        return true;
    }
}

} // namespace ui
