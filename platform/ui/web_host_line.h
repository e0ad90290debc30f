#pragma once
// The lines the client and its web host process say to each other, one message a line:
// a verb, the view it is about, then the verb's fields, separated by single spaces. A field's
// bytes below 0x21, 0x7f and '%' travel as %XX, so any text (an address, a page's markup) fits.
// Each side takes only the verbs the other may send, each with its number of fields; a line
// that is not one of them is refused whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct WebHostLine {
    std::string verb;
    uint32_t view = 0; // 0: about the host itself
    std::vector<std::string> fields;

    bool operator==(const WebHostLine&) const = default;
};

// What the client sends the host.
namespace to_host {
inline constexpr std::string_view kOpen = "open"; // parent-window width height context-menu(0|1)
inline constexpr std::string_view kSize = "size"; // width height
inline constexpr std::string_view kShow = "show"; // 0|1
inline constexpr std::string_view kMenu = "menu"; // context menu allowed 0|1
inline constexpr std::string_view kNavigate = "navigate"; // address
inline constexpr std::string_view kHtml = "html"; // markup
inline constexpr std::string_view kKey = "key"; // press(0|1) key modifiers text
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kDiscardDelay = "discard-delay"; // milliseconds
} // namespace to_host

// What the host sends the client.
namespace to_client {
inline constexpr std::string_view kLoading = "loading"; // address
inline constexpr std::string_view kLoaded = "loaded"; // address
inline constexpr std::string_view kFailed = "failed"; // address (the client's own navigation)
inline constexpr std::string_view kAddress = "address"; // address
inline constexpr std::string_view kTitle = "title"; // text
inline constexpr std::string_view kClientClick = "client-click"; // address
inline constexpr std::string_view kNewWindow = "new-window"; // address
inline constexpr std::string_view kClicked = "clicked"; // the page took a mouse press
inline constexpr std::string_view kDiscarded = "discarded";
inline constexpr std::string_view kCookie = "cookie"; // add|remove raw-cookie (view 0)
} // namespace to_client

enum class WebHostSide { Host, Client };

// The line for a message, '\n' included.
std::string FormatWebHostLine(const WebHostLine& line);
// One line without its '\n', as the receiving side takes it; false for anything else.
bool ParseWebHostLine(std::string_view text, WebHostSide receiver, WebHostLine& line);

// Cuts a byte stream into lines. A line longer than the limit is refused whole (counted in
// Refused()) and the stream goes on at the next line.
class WebHostLineReader {
public:
    explicit WebHostLineReader(size_t maxLine = kMaxLine) : m_max(maxLine) {}
    static constexpr size_t kMaxLine = 8u << 20; // a page of the client's own fits

    void Feed(std::string_view bytes);
    // The next whole line, without its '\n'; false when none is complete yet.
    bool Next(std::string& line);
    size_t Refused() const { return m_refused; }

private:
    std::string m_buffer;
    size_t m_begin = 0;
    size_t m_max;
    bool m_skipping = false; // inside a line too long to keep
    size_t m_refused = 0;
};

} // namespace ui
