// Chat text from other players through the tag parser: every callback must stay inside the
// input and the parse must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gfx/tag_parser.h"

namespace {

// Overrides the parser's three callbacks, so the checks run from inside ParseString whenever it
// reports a tag or text.
class Checker : public CTagParser {
public:
    explicit Checker(std::string_view input) : m_input(input) {}

protected:
    void OnTag(const TagToken& t) override { Check(t); }
    void OnText(const TagToken& t, std::string_view text) override
    {
        Check(t);
        // The text has to be a view into the input itself, not a copy. An empty view at the very
        // end still passes.
        if (text.data() < m_input.data() || text.data() + text.size() > m_input.data() + m_input.size())
            std::abort();
        m_seen += text.size();
    }
    void OnTagEnd(const TagToken& t) override { Check(t); }

private:
    void Check(const TagToken& t) const
    {
        // A zero in the last byte bounds a read of either field as a C string, however long the
        // tag.
        if (t.name[TagToken::kFieldSize - 1] != '\0' || t.value[TagToken::kFieldSize - 1] != '\0')
            std::abort();
        // tagEnd may equal the input's size, as an end offset does.
        if (t.tagEnd > m_input.size() || t.tagStart > t.tagEnd)
            std::abort();
    }
    std::string_view m_input;
    size_t m_seen = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Checker checker(input);
    checker.ParseString(input);
    return 0;
}
