#include "platform/sys/hand_over_line.h"

#include <cstring>

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

HandOverLine::State HandOverLine::Feed(const char* data, size_t size)
{
    if (m_state != State::Reading)
        return m_state;
    const char* end = static_cast<const char*>(std::memchr(data, '\n', size));
    const size_t take = end ? size_t(end - data) : size;
    // A line past the cap is refused whole: a cut path would open some other file.
    if (m_line.size() + take > kMaxLength) {
        m_line.clear();
        return m_state = State::Refused;
    }
    m_line.append(data, take);
    if (!end)
        return m_state;
    // A path with a NUL in it would open the file named by its first part.
    if (m_line.find('\0') != std::string::npos) {
        m_line.clear();
        return m_state = State::Refused;
    }
    size_t first = 0, last = m_line.size();
    while (first < last && IsBlank(m_line[first]))
        ++first;
    while (last > first && IsBlank(m_line[last - 1]))
        --last;
    m_line = m_line.substr(first, last - first);
    return m_state = State::Done;
}

} // namespace platform
