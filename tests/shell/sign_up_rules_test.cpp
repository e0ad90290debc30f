// The sign-up's checks in their order, their texts, and the registration request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_types.h"
#include "shell/signup/sign_up_rules.h"

namespace {

// The defaults pass the checks, so a case names just the part it wants to fail. The town is fixed;
// a test that needs another location changes the form afterwards.
SignUpForm Form(std::string name, std::string password = "secret", std::string repeat = "secret",
                std::string email = "new@example.com")
{
    return SignUpForm{{std::move(name)}, {std::move(password)}, {std::move(repeat)}, {"Town"}, {std::move(email)}};
}

TEST(SignUpRules, ChecksInOrder)
{
    // Several cases break two rules at once, and the expected text shows which one wins. "x.y_z"
    // with the password "1" is reported for its characters, not its short password, and as "_."
    // although the dot comes first in the name. "theH0$7" likewise fails on its character before
    // the name is looked at for reserved parts, which would be reported as a taken name.
    struct {
        SignUpForm form;
        SignUpVerdict::Kind kind;
        const char* text;
    } const cases[] = {
        {Form("newbie"), SignUpVerdict::kOk, ""},
        {Form("abc", "abcd", "abcd"), SignUpVerdict::kOk, ""}, // three letters: no reserved-part check; 4 is enough
        {Form("hst"), SignUpVerdict::kOk, ""},
        {Form(""), SignUpVerdict::kFieldError, "Please enter your desired screen name"},
        {Form("a_b"), SignUpVerdict::kFieldError, "Sorry, \"_\" is not a valid character in screen names..."},
        // The character check comes first, characters in list order.
        {Form("x.y_z", "1"), SignUpVerdict::kFieldError, "Sorry, \"_.\" are not a valid characters in screen names..."},
        {Form("MyHostName"), SignUpVerdict::kNameTaken, "Player with name MyHostName already exists"},
        {Form("theH0$7"), SignUpVerdict::kFieldError, "Sorry, \"$\" is not a valid character in screen names..."},
        {Form("xhcs7"), SignUpVerdict::kNameTaken, "Player with name xhcs7 already exists"},
        {Form(" lead"), SignUpVerdict::kFieldError, "Please do not use spaces at the beginning of the screen name"},
        {Form("trail\t"), SignUpVerdict::kFieldError, "Please do not use spaces at the end of the screen name"},
        {Form("newbie", "abc", "abc"), SignUpVerdict::kFieldError, "Password should be at least 4 characters long"},
        {Form("newbie", "abcd", "abce"), SignUpVerdict::kFieldError, "Passwords do not match"},
        {Form("newbie", "abcd", "abcd", "not-an-address"), SignUpVerdict::kFieldError, "Invalid email address"},
    };
    for (const auto& c : cases) {
        // The filter returns true for a name it allows, so here it lets each name through and the
        // verdict comes from the other rules.
        const SignUpVerdict v = ValidateSignUp(c.form, [](const std::string&) { return true; });
        EXPECT_EQ(v.kind, c.kind) << c.form.name.text;
        EXPECT_EQ(v.text, c.text) << c.form.name.text;
    }
}

TEST(SignUpRules, TheWordFilterAndCharactersWindows1252CannotHold)
{
    const SignUpVerdict filtered = ValidateSignUp(Form("rude"), [](const std::string& n) { return n != "rude"; });
    EXPECT_EQ(filtered.kind, SignUpVerdict::kFieldError);
    // rfind from position 0 matches at the very start or not at all, so this checks how the text
    // begins and leaves the rest open.
    EXPECT_EQ(filtered.text.rfind("No inappropriate screen names are permitted.", 0), 0u);

    SignUpForm form = Form("J?zsef"); // as the edge reads "ő": no Windows-1252 byte
    // The flag decides, not the text: the "?" put in for the lost letter does not show what was
    // typed.
    form.name.fits = false;
    // No filter is given, so the verdict has to be reached without calling one.
    const SignUpVerdict v = ValidateSignUp(form, nullptr);
    EXPECT_EQ(v.kind, SignUpVerdict::kFieldError);
    EXPECT_EQ(v.text, kCp1252OnlyText);
    // A fresh form sets the name right again, which leaves the location as the one field that does
    // not fit.
    form = Form("newbie");
    form.location.fits = false;
    EXPECT_EQ(ValidateSignUp(form, nullptr).text, kCp1252OnlyText);
}

TEST(SignUpRules, TheRequestCarriesEveryKey)
{
    const auto m = BuildSignUpMessage(Form("newbie", "pass", "pass"), "03537", "GUID", "");
    EXPECT_EQ(m->Type(), msgtype::kSignUp);
    // The repeated password is not among the keys, as it serves just the check that both entries
    // match.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"N", "newbie"}, {"P", "pass"}, {"L", "Town"}, {"E", "new@example.com"}, {"S", "03537"}, {"D", ""},
        {"G", "GUID"},   {"O", ""},     {"C", ""},
    };
    for (const auto& [key, value] : expected) {
        TString v;
        // Keys with an empty value must be present too: Get has to succeed for "D", "O" and "C",
        // not merely leave an empty text behind.
        ASSERT_TRUE(m->Get(key, v)) << key;
        EXPECT_EQ(ToStd(v), value) << key;
    }
    // The loop finds a missing key; the count finds one too many.
    EXPECT_EQ(m->Fields().size(), expected.size());
}

} // namespace
