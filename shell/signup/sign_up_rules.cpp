/*
 * Decides whether a sign-up form may be sent, and packs a form into the registration message.
 * ValidateSignUp runs its checks in a fixed order and returns at the first failure, so the player
 * hears of one problem at a time; an empty verdict at the end means accepted. BuildSignUpMessage
 * checks nothing, so the form has to pass validation first.
 */
#include "shell/signup/sign_up_rules.h"

#include <array>
#include <cctype>

#include "protocol/message_types.h"
#include "shell/frame_menus.h"

namespace {

constexpr std::string_view kNotAllowed = "%*_.[]${}?\\/";
// Entries must be in lower case, because the name is lowered before the search, and four
// characters long, which the length test in HasReservedNamePart relies on.
constexpr std::array<std::string_view, 20> kReserved = {
    "host", "h0st", "ho5t", "h05t", "hos7", "h0s7", "ho57", "h057", "ho$t", "h0$t",
    "ho$7", "h0$7", "h*st", "h*5t", "h*s7", "h*57", "hcst", "hc5t", "hcs7", "hc57",
};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed: where char is signed, bytes above 0x7F are negative,
    // and tolower is undefined for them.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

SignUpVerdict Field(std::string text)
{
    return {SignUpVerdict::kFieldError, std::move(text)};
}

} // namespace

// Lists each forbidden character once, in the order of kNotAllowed rather than of the name:
// "a?b*c?" gives "*?".
std::string InvalidNameCharacters(std::string_view name)
{
    std::string found;
    for (const char c : kNotAllowed)
        if (name.find(c) != std::string_view::npos)
            found += c;
    return found;
}

std::string ScreenNameCharacterError(std::string_view name)
{
    const std::string found = InvalidNameCharacters(name);
    if (found.empty())
        return {};
    const bool one = found.size() == 1;
    return "Sorry, \"" + found + "\" " + (one ? "is" : "are") + " not a valid character" + (one ? "" : "s") +
           " in screen names...";
}

// Finds a part anywhere in the name, regardless of case, so "Ghost12" is refused for its "host".
bool HasReservedNamePart(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const std::string lower = Lower(name);
    for (const std::string_view part : kReserved)
        if (lower.find(part) != std::string::npos)
            return true;
    return false;
}

SignUpVerdict ValidateSignUp(const SignUpForm& form, const std::function<bool(const std::string&)>& nameFilter)
{
    // Comes first, so the checks below work on text that fits the code page. For the location it
    // is the only check; it may be empty.
    for (const SignUpField* field : {&form.name, &form.password, &form.repeat, &form.location, &form.email})
        if (!field->fits)
            return Field(kCp1252OnlyText);
    const std::string& name = form.name.text;
    if (std::string error = ScreenNameCharacterError(name); !error.empty())
        return Field(std::move(error));
    if (name.empty())
        return Field("Please enter your desired screen name");
    // Has its own kind, so the caller can treat it as a taken name instead of a field error.
    if (HasReservedNamePart(name))
        return {SignUpVerdict::kNameTaken, "Player with name " + name + " already exists"};
    if (nameFilter && !nameFilter(name))
        return Field("No inappropriate screen names are permitted.\n\nOffensive screen names or chat are against\nthe "
                     "poker room terms and conditions.\n\nThank you.");
    // front() and back() need a non-empty name, which the check above ensures. Blanks inside the
    // name are allowed.
    if (IsBlank(name.front()))
        return Field("Please do not use spaces at the beginning of the screen name");
    if (IsBlank(name.back()))
        return Field("Please do not use spaces at the end of the screen name");
    if (form.password.text.size() < 4)
        return Field("Password should be at least 4 characters long");
    if (form.password.text != form.repeat.text)
        return Field("Passwords do not match");
    if (!IsValidEmailAddress(TString(form.email.text)))
        return Field("Invalid email address");
    return {};
}

// The repeated password is not sent; it serves only the comparison in ValidateSignUp.
std::unique_ptr<CQZMessage> BuildSignUpMessage(const SignUpForm& form, const TString& skinId, const TString& guid,
                                               const TString& classId)
{
    auto m = std::make_unique<CQZMessage>(msgtype::kSignUp);
    m->Set("N", TString(form.name.text));
    m->Set("P", TString(form.password.text));
    m->Set("L", TString(form.location.text));
    m->Set("E", TString(form.email.text));
    m->Set("S", skinId);
    m->Set("D", TString());
    m->Set("G", guid);
    m->Set("O", TString());
    m->Set("C", classId);
    return m;
}
