#pragma once
// The change-of-password check and message, and the support dialog's telephone text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CQZMessage;

inline constexpr int32_t kChangePasswordType = 81;
inline constexpr int kPasswordMaxChars = 16;

enum class PasswordCheck { kOk, kBlank, kMismatch };

// The two entries of the new password must be there and equal, byte for byte.
PasswordCheck CheckNewPassword(std::string_view newPassword, std::string_view again);
// The box text of a refusal; empty for kOk.
const char* PasswordCheckText(PasswordCheck check);
inline constexpr char kPasswordErrorCaption[] = "Password error";
// Type 81: "P" the current password (may be empty), "N" the new one.
std::unique_ptr<CQZMessage> MakePasswordChange(std::string_view current, std::string_view newPassword);

// The telephone box: the number and the second text, each trimmed, joined by CR LF when both
// are there; nothing when both are empty (the box keeps its own text).
std::optional<std::string> SupportPhoneText(std::string_view phone, std::string_view second);
