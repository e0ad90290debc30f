#pragma once
// What the embedded browser may do, decided without Qt so it can be tested as a table.
//
// Pages drive the client through "client:" addresses, so those are taken only from a click in
// the client's own view: never from hover, status text, a script's redirect or a form. Pages
// reach the web (http, https), local files and about:blank; any other scheme is refused. The
// client's own pages (a navigation it started itself) may also be data: addresses.
#include <cstdint>
#include <string_view>

namespace ui {

enum class WebNavKind {
    Click, // a link clicked in the view
    Own, // started by the client (load, set page)
    Form,
    Redirect, // a server or script redirect
    BackForward,
    Reload,
    Other, // anything else a page's script starts
};

enum class WebNavDecision {
    Load,
    ClientCommand, // offer it to the client's commands; it never loads
    Refuse,
};

// Exact "client" at the start: "CLIENT:..." is a scheme like any other (and refused).
bool IsClientAddress(std::string_view address);

WebNavDecision DecideNavigation(std::string_view address, WebNavKind kind);

// A page asked for a new window: only a web address goes to the system browser.
bool MayOpenInSystemBrowser(std::string_view address);

// Keys the view swallows before the page sees them: history and reload accelerators, a new
// window, and system keys. Backspace reaches the page.
struct WebKey {
    enum Code : uint32_t { Other, Backspace, Left, Right, F5, N, KeypadDecimal };
    Code code = Other;
    bool alt = false;
    bool control = false;
};
bool SwallowWebKey(const WebKey& key);

// A right click reaches the page only where the context menu is allowed and the page is done.
bool SwallowRightClick(bool contextMenuAllowed, bool pageComplete);

} // namespace ui
