#pragma once
// The one line a later start of the client sends the running one: a path (may be empty) and a
// line feed. Bytes come in pieces as the socket delivers them; the line is taken whole or not
// at all.
#include <cstddef>
#include <string>

namespace platform {

class HandOverLine {
public:
    static constexpr size_t kMaxLength = 4096; // a path as long as the system allows

    enum class State { Reading, Done, Refused };

    // Takes the next bytes and says where the line stands. Once it is done or refused, later
    // bytes are not read.
    State Feed(const char* data, size_t size);
    State Current() const { return m_state; }
    // After Done: the line without its end, blanks trimmed from both ends.
    const std::string& Line() const { return m_line; }

private:
    std::string m_line;
    State m_state = State::Reading;
};

} // namespace platform
