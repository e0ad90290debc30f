#pragma once
// The sign-up's rules without a window: the screen-name character check, the checks in their
// order with their texts, and the registration request. Texts are Windows-1252 bytes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/tstring.h"
#include "protocol/message.h"

struct SignUpField {
    std::string text; // Windows-1252
    bool fits = true; // false when the person typed a character Windows-1252 cannot hold
};

struct SignUpForm {
    SignUpField name, password, repeat, location, email;
};

struct SignUpVerdict {
    enum Kind {
        kOk,
        kFieldError, // the box, then the screen name selected
        kNameTaken, // the box alone
    };
    Kind kind = kOk;
    std::string text;
};

// The not-allowed characters found, in list order; empty when the name has none.
std::string InvalidNameCharacters(std::string_view name);
// "Sorry, \"%s\" is not a valid character in screen names..." or the plural; empty when fine.
std::string ScreenNameCharacterError(std::string_view name);
// True when a name of 4 characters or more holds one of the reserved parts (case ignored).
bool HasReservedNamePart(std::string_view name);

// The character check, then the checks up to the terms of service in their order. The
// filter answers whether the chat word filter lets the name through.
SignUpVerdict ValidateSignUp(const SignUpForm& form, const std::function<bool(const std::string&)>& nameFilter);

// Type 66 with N, P, L, E, S, D, G, O, C in this order.
std::unique_ptr<CQZMessage> BuildSignUpMessage(const SignUpForm& form, const TString& skinId, const TString& guid,
                                               const TString& classId);

inline constexpr char kCp1252OnlyText[] =
    "Please use only letters of Western European languages in your screen name, password, location and "
    "email address.";
