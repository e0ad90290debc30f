/*
 * Passes calls on to the config store's key, turning a null name into the empty one and a returned
 * code into true or false through Result.
 */
#include "framework/reg_key.h"

#include "platform/sys/last_error.h"

#include <string>

namespace {

bool Result(uint32_t code)
{
    platform::SetLastError(code);
    return code == 0;
}

void Store(TString& out, const std::string& s)
{
    out = TString(s);
}

} // namespace

bool RegKey::QueryValue(TString& out, const char* name) const
{
    std::string data;
    const uint32_t rc = m_key.QueryValue(name ? name : "", data);
    if (rc == 0)
        Store(out, data);
    else
        out.Clear();
    return Result(rc);
}

bool RegKey::EnumValues(uint32_t index, TString& name, TString& value) const
{
    std::string n, v;
    const uint32_t rc = m_key.EnumValue(index, n, v);
    // A failed call leaves name and value untouched, unlike QueryValue, so a loop that stops at
    // 259 still holds its last pair.
    if (rc == 0) {
        Store(name, n);
        Store(value, v);
    }
    return Result(rc);
}

bool RegKey::SetValue(const char* name, const TString& value)
{
    return Result(m_key.SetValue(name ? name : "", ToStd(value)));
}

bool RegKey::DeleteValue(const char* name)
{
    return Result(m_key.DeleteValue(name ? name : ""));
}
