#pragma once
// The log-in request and what goes into it besides the typed name and password: the
// per-user machine GUID and another vendor's serial left in the machine hive.
#include <memory>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace platform {
class ConfigStore;
}

// Type 63 with "N", "P", "S", "S1", "S2", and "R" = "1" only on the automatic repeat.
std::unique_ptr<CQZMessage> BuildLoginMessage(const TString& screenName, const TString& password, const TString& skinId,
                                              const TString& guid, const TString& serial, bool repeat);

// The user's machine GUID: the stored one when it is a valid UUID text, else a new one that is
// stored (empty when storing fails).
TString GetMachineGuid();
TString GetMachineGuid(platform::ConfigStore& user);
// The serial when it is exactly 11 characters long; else empty.
TString GetOtherVendorSerial();
TString GetOtherVendorSerial(platform::ConfigStore& machine);
void GetMachineIdentity(TString& guid, TString& serial);

// The forgot-password page for a player. Name and cage id are form-encoded: "&", "+", "=",
// "#" and blanks are all legal in them.
TString ForgotPasswordAddress(const TString& page, const TString& screenName, const TString& cageId,
                              const TString& skinCode);
