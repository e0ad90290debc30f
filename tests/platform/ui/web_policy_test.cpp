// What the embedded browser may load, hand to the client or to the system browser, and which
// keys it keeps from the page.
#include <gtest/gtest.h>

#include "platform/ui/web_policy.h"

namespace {

using ui::WebNavDecision;
using ui::WebNavKind;

// One row of the table. The address alone does not settle the outcome, so each row also names how
// the navigation began.
struct NavCase {
    const char* address;
    WebNavKind kind;
    WebNavDecision expected;
};

// The same address can go either way: "data:text/html,hi" loads as Own but is refused as Click,
// while "client:web_dialog:close" is a command as Click and refused as Own. Case counts for
// "client:" but not for web schemes, so "HTTPS:" loads. An empty address, an empty scheme (":x")
// and one starting with a digit ("1http:") are refused.
TEST(WebPolicy, DecidesEachNavigation)
{
    const NavCase cases[] = {
        {"client:web_dialog:close", WebNavKind::Click, WebNavDecision::ClientCommand},
        {"client:table:open?table_id=7", WebNavKind::Click, WebNavDecision::ClientCommand},
        // Only a click in the view drives the client.
        {"client:web_dialog:close", WebNavKind::Other, WebNavDecision::Refuse},
        {"client:web_dialog:close", WebNavKind::Redirect, WebNavDecision::Refuse},
        {"client:web_dialog:close", WebNavKind::Form, WebNavDecision::Refuse},
        {"client:web_dialog:close", WebNavKind::Own, WebNavDecision::Refuse},
        {"client:web_dialog:close", WebNavKind::Reload, WebNavDecision::Refuse},
        // Exact prefix: capitals are an unknown scheme.
        {"CLIENT:TABLE:OPEN", WebNavKind::Click, WebNavDecision::Refuse},
        {"http://room.example/cashier", WebNavKind::Click, WebNavDecision::Load},
        {"HTTPS://room.example/", WebNavKind::Redirect, WebNavDecision::Load},
        {"file:///opt/client/clientwelcome.htm", WebNavKind::Own, WebNavDecision::Load},
        {"about:blank", WebNavKind::Other, WebNavDecision::Load},
        {"javascript:alert(1)", WebNavKind::Click, WebNavDecision::Refuse},
        {"mailto:someone@example.com", WebNavKind::Click, WebNavDecision::Refuse},
        {"ftp://room.example/x", WebNavKind::Click, WebNavDecision::Refuse},
        {"view-source:http://room.example/", WebNavKind::Other, WebNavDecision::Refuse},
        // The client's own error page may be data:, a page's link may not.
        {"data:text/html,hi", WebNavKind::Own, WebNavDecision::Load},
        {"data:text/html,hi", WebNavKind::Click, WebNavDecision::Refuse},
        {"", WebNavKind::Click, WebNavDecision::Refuse},
        {":x", WebNavKind::Click, WebNavDecision::Refuse},
        {"1http://x", WebNavKind::Click, WebNavDecision::Refuse},
    };
    // The rows share this one check, so the message has to carry the address and kind to show
    // which failed.
    for (const NavCase& c : cases)
        EXPECT_EQ(ui::DecideNavigation(c.address, c.kind), c.expected) << c.address << " kind " << int(c.kind);
}

// Narrower than what the view may load: a file: address can load there but is not passed on. The
// scheme at the very front decides, so "view-source:http:" does not count as http.
TEST(WebPolicy, OnlyWebAddressesGoToTheSystemBrowser)
{
    EXPECT_TRUE(ui::MayOpenInSystemBrowser("http://room.example/promo"));
    EXPECT_TRUE(ui::MayOpenInSystemBrowser("https://room.example/"));
    EXPECT_FALSE(ui::MayOpenInSystemBrowser("file:///etc/passwd"));
    EXPECT_FALSE(ui::MayOpenInSystemBrowser("client:web_dialog:close"));
    EXPECT_FALSE(ui::MayOpenInSystemBrowser("view-source:http://room.example/"));
    EXPECT_FALSE(ui::MayOpenInSystemBrowser(""));
}

TEST(WebPolicy, KeysKeptFromThePage)
{
    using K = ui::WebKey;
    // The two flags in a key are Alt, then Control. Left and Right are held back only with Alt, N
    // and KeypadDecimal only with Control, F5 with or without Control. An otherwise unlisted key
    // is held back with Alt but passes with Control. Backspace passes, which the host's key test
    // relies on for its end marker.
    struct {
        K key;
        bool swallowed;
    } const cases[] = {
        {{K::Backspace, false, false}, false},
        {{K::Left, true, false}, true},
        {{K::Right, true, false}, true},
        {{K::Left, false, false}, false},
        {{K::Right, false, false}, false},
        {{K::F5, false, false}, true},
        {{K::F5, false, true}, true},
        {{K::N, false, true}, true},
        {{K::N, false, false}, false},
        {{K::KeypadDecimal, false, true}, true},
        {{K::KeypadDecimal, false, false}, false},
        {{K::Other, true, false}, true}, // a system key
        {{K::Other, false, true}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::SwallowWebKey(c.key), c.swallowed)
            << "code " << c.key.code << " alt " << c.key.alt << " control " << c.key.control;
}

TEST(WebPolicy, RightClickOnlyOnACompletePageThatAllowsTheMenu)
{
    // True means the click is kept from the page. Both arguments have to be true for it to get
    // through; one false is enough to stop it.
    EXPECT_FALSE(ui::SwallowRightClick(true, true));
    EXPECT_TRUE(ui::SwallowRightClick(true, false));
    EXPECT_TRUE(ui::SwallowRightClick(false, true));
}

} // namespace
