/*
 * Routes named integers to the installed access functions, or to a map in memory while none are
 * installed.
 */
#include "gfx/gfx_settings.h"

#include <map>
#include <string>

namespace {

GfxSettingsAccess g_access;
std::map<std::string, int32_t>& Memory()
{
    static std::map<std::string, int32_t> values;
    return values;
}

} // namespace

void SetGfxSettingsAccess(GfxSettingsAccess access)
{
    // Both functions or neither: with only one, values would be written to one store and read from
    // the other.
    g_access = (access.getInt && access.setInt) ? access : GfxSettingsAccess{};
}

int32_t GfxSettingInt(const char* name)
{
    if (!name)
        return 0;
    if (g_access.getInt)
        return g_access.getInt(name);
    const auto it = Memory().find(name);
    // A name never written reads as 0, and looking it up adds no entry.
    return it == Memory().end() ? 0 : it->second;
}

void SetGfxSettingInt(const char* name, int32_t value)
{
    if (!name)
        return;
    if (g_access.setInt)
        g_access.setInt(name, value);
    else
        Memory()[name] = value;
}

void ResetGfxSettingsForTesting()
{
    Memory().clear();
}
