#pragma once
// The named settings that the drawing library reads and writes ("Ticker Direction", "Ticker
// Speed", "TickerOptions"). The shell points them at its settings store; until then they
// live in memory, which is what the tests use.
#include <cstdint>

struct GfxSettingsAccess {
    int32_t (*getInt)(const char* name) = nullptr;
    void (*setInt)(const char* name, int32_t value) = nullptr;
};

// An access with a null member restores the in-memory store.
void SetGfxSettingsAccess(GfxSettingsAccess access);
int32_t GfxSettingInt(const char* name);
void SetGfxSettingInt(const char* name, int32_t value);
// Empties the in-memory store (tests).
void ResetGfxSettingsForTesting();
