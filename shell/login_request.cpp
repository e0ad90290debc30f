/*
 * Builds the log-in message from values the caller passes in, looks up the two machine identifiers
 * that go with it, and composes the forgot-password address. The overloads without a store pick
 * the user or machine hive and hand it on. Nothing is kept here between calls, and a failed lookup
 * yields an empty string.
 */
#include "shell/login_request.h"

#include <uuid/uuid.h>

#include "framework/form_encode.h"
#include "platform/sys/config_store.h"
#include "protocol/message_types.h"

namespace {

constexpr const char* kGuidKey = "Software\\Security";
constexpr const char* kGuidValue = "key";
constexpr const char* kSerialKey = "Software\\PTECH";
constexpr const char* kSerialValue = "PTSerialNum";

// One value encoded as a form field would encode it, without the name.
TString EncodeFormValue(const TString& value)
{
    // The encoder gets a dummy name, a NUL and the value. Substr(2) cuts the first two characters
    // of the result, so "x" and the NUL must come out as exactly two.
    TString field("x");
    field.Append("\0", 1);
    field.Append(value);
    const TString encoded = FormUrlEncode(field);
    return encoded.Substr(2);
}

} // namespace

std::unique_ptr<CQZMessage> BuildLoginMessage(const TString& screenName, const TString& password, const TString& skinId,
                                              const TString& guid, const TString& serial, bool repeat)
{
    auto message = std::make_unique<CQZMessage>(msgtype::kLogin);
    if (repeat)
        message->Set("R", "1");
    message->Set("N", screenName);
    message->Set("P", password);
    message->Set("S", skinId);
    // S1 and S2 are set even when empty, so a failed lookup does not hold up the log-in.
    message->Set("S1", guid);
    message->Set("S2", serial);
    return message;
}

TString GetMachineGuid(platform::ConfigStore& user)
{
    {
        platform::ConfigKey key;
        std::string text;
        uuid_t parsed;
        // A missing, unreadable or malformed value falls through to a new GUID, which replaces it.
        if (key.Open(user, kGuidKey, false) == 0 && key.QueryValue(kGuidValue, text) == 0 && text.size() == 36 &&
            uuid_parse(text.c_str(), parsed) == 0)
            return TString(text);
    }
    uuid_t id;
    uuid_generate(id);
    char text[37];
    uuid_unparse_upper(id, text);
    platform::ConfigKey key;
    // Returned only once flushed: a GUID that could not be stored would differ on the next call.
    if (key.Create(user, kGuidKey) != 0 || key.SetValue(kGuidValue, text) != 0 || key.Flush() != 0)
        return TString();
    return TString(text);
}

TString GetMachineGuid()
{
    return GetMachineGuid(platform::ConfigStore::ForHive(platform::Hive::User));
}

TString GetOtherVendorSerial(platform::ConfigStore& machine)
{
    platform::ConfigKey key;
    std::string text;
    if (key.Open(machine, kSerialKey, false) != 0 || key.QueryValue(kSerialValue, text) != 0 || text.size() != 11)
        return TString();
    return TString(text);
}

TString GetOtherVendorSerial()
{
    return GetOtherVendorSerial(platform::ConfigStore::ForHive(platform::Hive::Machine));
}

void GetMachineIdentity(TString& guid, TString& serial)
{
    guid = GetMachineGuid();
    serial = GetOtherVendorSerial();
}

TString ForgotPasswordAddress(const TString& page, const TString& screenName, const TString& cageId,
                              const TString& skinCode)
{
    // No separator is added here, so page must already end ready for the first parameter, for
    // example with "?".
    TString address(page);
    address.Append("screenname=");
    address.Append(EncodeFormValue(screenName));
    address.Append("&cageid=");
    address.Append(EncodeFormValue(cageId));
    address.Append("&skincode=");
    address.Append(EncodeFormValue(skinCode));
    return address;
}
