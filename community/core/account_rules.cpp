/*
 * Holds the rules for changing a password and for the support telephone text, free of any window.
 * A dialog checks the two entries, shows the text for a refusal, and builds the message only from
 * what it is given; MakePasswordChange does not check again.
 */
#include "community/core/account_rules.h"

#include "protocol/message.h"

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A character that is not blank was found, so the second search cannot fail. For " 12 " first
    // is 1 and last is 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

PasswordCheck CheckNewPassword(std::string_view newPassword, std::string_view again)
{
    // Tested first, since two empty entries are equal and would otherwise pass as kOk.
    if (newPassword.empty())
        return PasswordCheck::kBlank;
    return newPassword == again ? PasswordCheck::kOk : PasswordCheck::kMismatch;
}

const char* PasswordCheckText(PasswordCheck check)
{
    switch (check) {
    case PasswordCheck::kBlank: return "New password cannot be blank.";
    case PasswordCheck::kMismatch: return "New password reentered incorrectly.";
    case PasswordCheck::kOk: break;
    }
    return "";
}

std::unique_ptr<CQZMessage> MakePasswordChange(std::string_view current, std::string_view newPassword)
{
    auto message = std::make_unique<CQZMessage>(kChangePasswordType);
    message->Set("P", TString(current));
    message->Set("N", TString(newPassword));
    return message;
}

std::optional<std::string> SupportPhoneText(std::string_view phone, std::string_view second)
{
    const std::string_view a = Trim(phone), b = Trim(second);
    if (a.empty() && b.empty())
        return std::nullopt;
    // "A" and "B" give "A", CR LF, "B"; with only one of them there is no line break.
    return std::string(a) + (!a.empty() && !b.empty() ? "\r\n" : "") + std::string(b);
}
