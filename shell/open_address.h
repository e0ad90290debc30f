#pragma once
// Opens a web page in the system's browser, as the shell's "open" verb would. A hook takes the
// address instead (tests, and runs without a desktop).
#include <functional>

#include "framework/tstring.h"

using OpenAddressHook = std::function<void(const TString& address)>;
void SetOpenAddressHook(OpenAddressHook hook);
// False when the address is empty or the browser could not be asked.
bool OpenAddress(const TString& address);
