/*
 * Decides from plain values what a page may load, open outside or receive as input. Addresses are
 * judged by their scheme, with client addresses sorted out first, and whatever no rule admits is
 * refused. Nothing here keeps state, so calls may come in any order.
 */
#include "platform/ui/web_policy.h"

#include <cctype>
#include <string>

namespace ui {
namespace {

// The scheme in lower case; empty when the address has none (a relative address).
std::string SchemeOf(std::string_view address)
{
    std::string scheme;
    for (size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c == ':')
            return i == 0 ? std::string() : scheme;
        const bool letter = std::isalpha(c) != 0;
        // A scheme starts with a letter, so "/a:b" has none. The unsigned char matters, as the
        // cctype functions are undefined for negative values.
        if (!(letter || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'))))
            return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return {};
}

bool IsWebScheme(const std::string& scheme)
{
    return scheme == "http" || scheme == "https";
}

} // namespace

bool IsClientAddress(std::string_view address)
{
    return address.substr(0, 6) == "client";
}

WebNavDecision DecideNavigation(std::string_view address, WebNavKind kind)
{
    // Comes before the scheme rules, so a client address never loads, even when the client itself
    // navigates to it.
    if (IsClientAddress(address))
        return kind == WebNavKind::Click ? WebNavDecision::ClientCommand : WebNavDecision::Refuse;
    const std::string scheme = SchemeOf(address);
    if (IsWebScheme(scheme) || scheme == "file" || scheme == "about")
        return WebNavDecision::Load;
    if (scheme == "data" && kind == WebNavKind::Own)
        return WebNavDecision::Load;
    // Relative addresses end here too, their scheme being empty.
    return WebNavDecision::Refuse;
}

// Narrower than DecideNavigation: file and about addresses may load in the view but are not handed
// on.
bool MayOpenInSystemBrowser(std::string_view address)
{
    return IsWebScheme(SchemeOf(address));
}

bool SwallowWebKey(const WebKey& key)
{
    switch (key.code) {
    case WebKey::Left:
    case WebKey::Right: return key.alt;
    case WebKey::F5: return true;
    case WebKey::N:
    // Control with Alt held as well goes through to the page.
    case WebKey::KeypadDecimal: return key.control && !key.alt;
    case WebKey::Backspace: return false;
    case WebKey::Other: return key.alt; // system keys
    }
    return false;
}

bool SwallowRightClick(bool contextMenuAllowed, bool pageComplete)
{
    return !(contextMenuAllowed && pageComplete);
}

} // namespace ui
