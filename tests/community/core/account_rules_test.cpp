/*
 * Checks the rules behind the password and support dialogs as plain functions, with no window
 * involved.
 */
#include <gtest/gtest.h>

#include "community/core/account_rules.h"
#include "protocol/message.h"

TEST(ChangePassword, NewPasswordChecks)
{
    EXPECT_EQ(CheckNewPassword("", ""), PasswordCheck::kBlank);
    // Blank is tested before mismatch, so an empty new password is reported as blank even when the
    // second entry differs.
    EXPECT_EQ(CheckNewPassword("", "x"), PasswordCheck::kBlank);
    EXPECT_EQ(CheckNewPassword("Secret", "secret"), PasswordCheck::kMismatch) << "case counts";
    EXPECT_EQ(CheckNewPassword("abc", "abc "), PasswordCheck::kMismatch);
    EXPECT_EQ(CheckNewPassword("abc", "abc"), PasswordCheck::kOk);
    EXPECT_STREQ(PasswordCheckText(PasswordCheck::kBlank), "New password cannot be blank.");
    EXPECT_STREQ(PasswordCheckText(PasswordCheck::kMismatch), "New password reentered incorrectly.");
}

TEST(ChangePassword, MessageCarriesAnEmptyCurrentPassword)
{
    const auto m = MakePasswordChange("", "newpass");
    EXPECT_EQ(m->Type(), 81);
    TString p, n;
    // Get has to succeed for P although its value is empty: the field is sent, not left out.
    ASSERT_TRUE(m->Get("P", p));
    ASSERT_TRUE(m->Get("N", n));
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(ToStd(n), "newpass");
}

TEST(SupportDialog, TelephoneText)
{
    // Each part is trimmed first. Blank parts are dropped, two remaining parts are joined by a
    // line break, and none gives nullopt.
    EXPECT_EQ(SupportPhoneText("", ""), std::nullopt);
    EXPECT_EQ(SupportPhoneText("  ", "\t"), std::nullopt);
    EXPECT_EQ(SupportPhoneText("", " Mon-Fri 9-5 "), "Mon-Fri 9-5");
    EXPECT_EQ(SupportPhoneText(" 555-0100 ", ""), "555-0100");
    EXPECT_EQ(SupportPhoneText("555-0100", "Mon-Fri"), "555-0100\r\nMon-Fri");
}
