#pragma once
// Registry values as TStrings over an open key of the config store. Every operation returns
// true or false and leaves the code as the thread's last error (0, 2 missing, 259 no more
// items, 5 read-only, ...).
#include <cstdint>

#include "framework/tstring.h"
#include "platform/sys/config_store.h"

class RegKey {
public:
    // The key stays the caller's: it opened it and closes it.
    explicit RegKey(platform::ConfigKey& key) : m_key(key) {}

    // The value's bytes; emptied when the value cannot be read.
    bool QueryValue(TString& out, const char* name) const;
    // The value at index in the key's order; false with 259 past the last one.
    bool EnumValues(uint32_t index, TString& name, TString& value) const;
    bool SetValue(const char* name, const TString& value);
    bool DeleteValue(const char* name);

    platform::ConfigKey& Key() const { return m_key; }

private:
    platform::ConfigKey& m_key;
};
