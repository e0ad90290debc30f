#pragma once
// The felt of a table window: the skin's background with a chair at every place of the
// table kind, and a marker for play-money and private tables. Composed once per kind and
// table type for the whole process and shared by every window.
#include <cstdint>
#include <memory>

#include "gfx/qz_bitmap.h"

class CTable;

// The shared picture; null when it cannot be composed (nothing is kept, so the next window
// tries again).
const CQZBitmap* GetTableGraphic(int32_t kind, int32_t tableType, const CTable* seats, bool privateTable);
// Composes a new picture; null without seats, for a kind outside 1..18 or without the background.
std::unique_ptr<CQZBitmap> LoadTableGraphics(int32_t kind, int32_t tableType, const CTable* seats, bool privateTable);
// The frame empties the cache when it starts and frees it when it ends.
void ClearTableGraphics();
void FreeTableGraphics();

// Files read and pictures composed since the process started; tests check the cache with them.
struct TableGraphicsCounts {
    int32_t fileLoads = 0;
    int32_t compositions = 0;
};
TableGraphicsCounts TableGraphicsCounters();
